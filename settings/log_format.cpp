/*
 * Turns the two stored log codes into one Format and combines it with whether start-up found the
 * spreadsheet application, which only SetSpreadsheetFound writes here. ForSession and
 * SessionWantsSpreadsheet both start from StoredFormat, so they agree on what counts as a
 * workbook.
 */
#include "settings/log_format.h"

#include "settings/elm327_info.h"

namespace log_format {
namespace {

// Spreadsheet versions before this one save a workbook in their own default format (.xls),
// whatever t_Excel_Format says.
constexpr std::int32_t kFirstVersionWithXlsx = 12;

Format StoredWorkbook(const ELM327_Info& device) {
    // Version 11 with t_Excel_Format 2 gives Xls, while version 12 gives Xlsx with 2 and
    // UnsavedWorkbook with, say, 0.
    if (device.ExcelInstallVersion < kFirstVersionWithXlsx || device.t_Excel_Format == kXls) return Format::Xls;
    if (device.t_Excel_Format == kXlsx) return Format::Xlsx;
    return Format::UnsavedWorkbook;
}

}  // namespace

bool IsWorkbook(Format format) {
    return format == Format::Xls || format == Format::Xlsx || format == Format::UnsavedWorkbook;
}

Format StoredFormat(const ELM327_Info& device) {
    if (device.t_LogSaveFormat == kCsv) return Format::Csv;
    if (device.t_LogSaveFormat == kWorkbook) return StoredWorkbook(device);
    return Format::None;
}

bool SpreadsheetFound(const ELM327_Info& device) { return device.ExcelInstallCheck == 1; }

SessionLog ForSession(const ELM327_Info& device, bool has_spreadsheet_instance) {
    const Format stored = StoredFormat(device);
    // CSV is written; None, from an unknown code, is not.
    if (!IsWorkbook(stored)) return {stored, stored != Format::None};
    if (!SpreadsheetFound(device)) return {stored, false};
    if (!has_spreadsheet_instance) return {Format::Csv, true};
    return {stored, true};
}

bool SessionWantsSpreadsheet(const ELM327_Info& device) {
    return device.t_LogSave_Enable == 1 && IsWorkbook(StoredFormat(device)) && SpreadsheetFound(device);
}

void SetSpreadsheetFound(ELM327_Info& device, bool found) {
    device.ExcelInstallCheck = found ? 1 : 0;
    if (!found) device.t_LogSaveFormat = kCsv;
}

std::optional<std::int32_t> OfferedLogSaveFormat(const ELM327_Info& device) {
    if (SpreadsheetFound(device) && device.t_LogSaveFormat == kWorkbook) return kWorkbook;
    // With ExcelInstallCheck 1 and t_LogSaveFormat 2 the first test fails and this gives kCsv;
    // with 1 and 3 neither holds and nothing is offered.
    if (device.ExcelInstallCheck == 0 || device.t_LogSaveFormat == kCsv) return kCsv;
    return std::nullopt;
}

}  // namespace log_format
