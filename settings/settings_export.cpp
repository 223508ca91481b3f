#include "settings/settings_export.h"

#include <QString>
#include <memory>

#include "common/date_text.h"
#include "platform/os/special_folders.h"
#include "platform/spreadsheet/excel.h"
#include "platform/win/events.h"
#include "platform/win/file_system.h"
#include "platform/win/local_time.h"
#include "platform/win/message_box.h"
#include "settings/settings_workbook.h"

namespace {

// Versions before this one save in their own default format.
constexpr int kFirstVersionWithFileFormat = 11;

const QString kTitle = QStringLiteral("設定 Export");

void SaveWorkbook(excel::Application& excel, const std::string& path, int version) {
    excel.DisplayAlerts = false;  // the file dialog has already asked before replacing a file
    if (version < kFirstVersionWithFileFormat) {
        excel.ActiveWorkbook()->SaveAs(path);
    } else {
        excel.ActiveWorkbook()->SaveAs(path, excel::xlExcel8);
    }
    excel.DisplayAlerts = true;
}

// The export's calls on the instance, from the new workbook to the quit; the file goes into folder,
// or into the program folder when that folder does not exist.
void Export(excel::Application& excel, const ELM327_Info& device, const std::string& fileTitle,
            const std::string& folder) {
    const std::string exportTime = common::DateTimeText(win::GetLocalTime());
    const std::string target = win::FolderExists(folder) ? folder : os::ProgramFolder();
    excel.Workbooks().Add();
    WriteSettingsSheet(*excel.ActiveSheet(), device, exportTime);
    win::DoEvents();
    SaveWorkbook(excel, win::BuildPath(target, fileTitle), device.ExcelInstallVersion);
    excel.ActiveWorkbook()->Close();
    excel.Quit();
}

// After a failure the instance must not stay running with a workbook open: drop the workbook
// unsaved and quit, whichever of the two is still possible.
void CloseUnsavedAndQuit(excel::Application& excel) {
    static_cast<void>(excel::Attempt([&] {
        if (excel.Workbooks().Count() > 0) excel.ActiveWorkbook()->Close();
    }));
    static_cast<void>(excel::Attempt([&] { excel.Quit(); }));
}

}  // namespace

void Export_Setting_xls(const ELM327_Info& device, const std::string& fileTitle, const std::string& folder) {
    if (device.ExcelInstallCheck != 1) return;
    const QString title = QString::fromStdString(fileTitle);
    const std::shared_ptr<excel::Application> excel = excel::CreateObject("Excel.Application");
    const bool exported = excel && excel::Attempt([&] { Export(*excel, device, fileTitle, folder); }).ok();
    if (!exported) {
        if (excel) CloseUnsavedAndQuit(*excel);
        win::MsgBox("設定のエクスポートに失敗しました。\r\n" + title, win::vbCritical, kTitle);
        return;
    }
    win::MsgBox("設定をxlsでエクスポートしました。\r\n" + title, win::vbOKOnly, kTitle);
}
