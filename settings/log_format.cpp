#include "settings/log_format.h"

#include "platform/spreadsheet/workbook.h"
#include "settings/elm327_info.h"

namespace log_format {
namespace {

constexpr std::string_view kReceiving = "通信中";
constexpr std::string_view kReceivingToWorkbook = "通信中　ログ出力(Excel)";
constexpr std::string_view kReceivingToCsv = "通信中　ログ出力(csv)";

}  // namespace

std::int32_t SessionFormat(const ELM327_Info& device, bool has_spreadsheet_instance) {
    if (device.t_LogSaveFormat == kWorkbook && device.ExcelInstallCheck == 1 && !has_spreadsheet_instance) return kCsv;
    return device.t_LogSaveFormat;
}

FileKind SessionFileKind(std::int32_t format, const ELM327_Info& device) {
    const bool logging = device.t_LogSave_Enable == 1;
    if (format == kCsv) return {Writer::Csv, ".csv", 0, logging ? kReceivingToCsv : kReceiving};
    if (format != kWorkbook) return {Writer::None, "", 0, kReceiving};

    // Without the spreadsheet application there is nothing to write a workbook through.
    FileKind kind{device.ExcelInstallCheck == 1 ? Writer::Workbook : Writer::None, "", 0,
                  logging ? kReceivingToWorkbook : kReceiving};
    if (device.ExcelInstallVersion < kFirstVersionWithXlsx || device.t_Excel_Format == kXls) {
        kind.extension = ".xls";
        kind.file_format = excel::xlExcel8;
    } else if (device.t_Excel_Format == kXlsx) {
        kind.extension = ".xlsx";
        kind.file_format = excel::xlOpenXMLWorkbook;
    }
    return kind;
}

}  // namespace log_format
