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

// After a failure the instance must not stay running with a workbook open: drop the workbook
// unsaved and quit, whichever of the two is still possible.
void CloseUnsavedAndQuit(excel::Application& excel) {
    try {
        if (excel.Workbooks().Count() > 0) excel.ActiveWorkbook()->Close();
    } catch (const excel::Error&) {
    }
    try {
        excel.Quit();
    } catch (const excel::Error&) {
    }
}

}  // namespace

void Export_Setting_xls(const ELM327_Info& device, const std::string& fileTitle, const std::string& folder) {
    if (device.ExcelInstallCheck != 1) return;
    const QString title = QString::fromStdString(fileTitle);
    std::shared_ptr<excel::Application> excel;
    try {
        excel = excel::CreateObject("Excel.Application");
        if (!excel) throw excel::Error("the spreadsheet application cannot be started");
        const std::string exportTime = common::DateTimeText(win::GetLocalTime());
        const std::string target = win::FolderExists(folder) ? folder : os::ProgramFolder();

        excel->Workbooks().Add();
        WriteSettingsSheet(*excel->ActiveSheet(), device, exportTime);
        win::DoEvents();
        SaveWorkbook(*excel, win::BuildPath(target, fileTitle), device.ExcelInstallVersion);
        excel->ActiveWorkbook()->Close();
        excel->Quit();
    } catch (const std::exception&) {
        if (excel) CloseUnsavedAndQuit(*excel);
        win::MsgBox("設定のエクスポートに失敗しました。\r\n" + title, win::vbCritical, kTitle);
        return;
    }
    win::MsgBox("設定をxlsでエクスポートしました。\r\n" + title, win::vbOKOnly, kTitle);
}
