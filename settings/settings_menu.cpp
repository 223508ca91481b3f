/*
 * Runs the settings export and import entries of the file menu through one common dialog. Prepare
 * fills in the dialog's title, starting folder, suggested name and filter, and adds flags. The
 * entry then shows the dialog and, on confirmation, stores the chosen file's folder in the device
 * so the next dialog opens there. Only the workbook entry goes on to write the settings.
 */
#include "settings/settings_menu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/win/message_box.h"
#include "settings/settings_export.h"

namespace {

void Prepare(win::CommonDialog& dialog, const ELM327_Info& device, const char* title, const char* fileName,
             const char* filter, int flags) {
    dialog.DialogTitle = QString::fromUtf8(title);
    dialog.InitDir = device.t_setting_file_path;
    dialog.FileName = fileName;
    dialog.Filter = QString::fromUtf8(filter);
    dialog.FilterIndex = 1;
    // Flags are OR-ed in, not assigned, so any option set by an earlier use of the same dialog
    // stays on.
    dialog.Flags |= flags;
}

bool AskExportFile(win::CommonDialog& dialog, const ELM327_Info& device, const char* fileName, const char* filter) {
    Prepare(dialog, device, "名前を付けて設定を保存", fileName, filter,
            win::cdlOFNOverwritePrompt | win::cdlOFNPathMustExist | win::cdlOFNHideReadOnly);
    // On false (the dialog was dismissed) callers return before touching t_setting_file_path.
    return dialog.ShowSave();
}

// The chosen file's folder, with its trailing separator.
std::string ChosenFolder(const win::CommonDialog& dialog) {
    // FileName is the full path and FileTitle its last part, so removing FileTitle's length from
    // the end leaves the folder: C:\a\b.xls with title b.xls gives C:\a\.
    return dialog.FileName.substr(0, dialog.FileName.size() - dialog.FileTitle.size());
}

// What follows the last dot of a file name, in upper case; nothing when it has no dot.
std::string UpperExtension(const std::string& fileTitle) {
    // Only the last dot counts, so a.b.csv gives CSV, and a name ending in a dot gives an empty
    // extension.
    const size_t dot = fileTitle.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : fileTitle.substr(dot + 1);
    // Each char goes to toupper as unsigned char, so bytes above 0x7F are never passed as negative
    // values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension;
}

}  // namespace

void menu_file_export_excel_Click(win::CommonDialog& CommonDialog1, ELM327_Info& device) {
    if (!AskExportFile(CommonDialog1, device, "Brivane.xls", "xls ファイル|*.xls")) return;
    // The folder is stored before the export, which receives it as the target folder.
    device.t_setting_file_path = ChosenFolder(CommonDialog1);
    Export_Setting_xls(device, CommonDialog1.FileTitle, device.t_setting_file_path);
}

void menu_file_export_csv_Click(win::CommonDialog& CommonDialog1, ELM327_Info& device) {
    if (!AskExportFile(CommonDialog1, device, "Brivane.csv", "csv ファイル|*.csv")) return;
    device.t_setting_file_path = ChosenFolder(CommonDialog1);
}

void menu_file_import_Click(win::CommonDialog& CommonDialog1, ELM327_Info& device) {
    Prepare(CommonDialog1, device, "設定ファイルをインポート", "Brivane.xls", "設定ファイル|*.csv;*.xls",
            win::cdlOFNPathMustExist | win::cdlOFNNoChangeDir | win::cdlOFNHideReadOnly);
    if (!CommonDialog1.ShowSave()) return;
    const std::string extension = UpperExtension(CommonDialog1.FileTitle);
    // Comparing in upper case lets b.Xls or B.CSV set the folder as well.
    if (extension == "XLS" || extension == "CSV") device.t_setting_file_path = ChosenFolder(CommonDialog1);
    win::MsgBox("設定のインポートに失敗しました。\r\n" + QString::fromStdString(CommonDialog1.FileTitle),
                win::vbCritical, QStringLiteral("設定 import"));
}
