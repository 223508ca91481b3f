#pragma once
#include <cstdint>
#include <optional>

class ELM327_Info;

// The data log's format. The settings store it as two codes (t_LogSaveFormat, t_Excel_Format:
// the numbers of config.dat, which the common settings dialog's options carry); they are decoded
// here, once, into the format of the files, with the one rule that a workbook is written through
// the spreadsheet application.
namespace log_format {

// t_LogSaveFormat
inline constexpr std::int32_t kWorkbook = 1;
inline constexpr std::int32_t kCsv = 2;

// t_Excel_Format
inline constexpr std::int32_t kXls = 1;
inline constexpr std::int32_t kXlsx = 2;

enum class Format {
    None,             // a t_LogSaveFormat outside the named codes: no row is taken, no file written
    Csv,              // CSV text
    Xls,              // a workbook saved as .xls: t_Excel_Format 1, or any workbook before version 12
    Xlsx,             // a workbook saved as .xlsx
    UnsavedWorkbook,  // from version 12, a workbook whose t_Excel_Format is neither: closed unsaved
};

bool IsWorkbook(Format format);

// The format the stored codes name, by the spreadsheet application's version.
Format StoredFormat(const ELM327_Info& device);

// Whether the start-up found the spreadsheet application (ExcelInstallCheck 1).
bool SpreadsheetFound(const ELM327_Info& device);

// What a receive session logs, decided once at its start.
struct SessionLog {
    Format format;
    // False where no file is written: a format without files, or a workbook without the
    // spreadsheet application (its files are named all the same).
    bool written;
};

// The stored format, except that a workbook with the spreadsheet application found but no
// instance to write through (it could not be started for the session) logs CSV.
SessionLog ForSession(const ELM327_Info& device, bool has_spreadsheet_instance);

// Whether a session starts a spreadsheet instance: logging on, in a workbook, with the
// spreadsheet application found at start-up.
bool SessionWantsSpreadsheet(const ELM327_Info& device);

// What the start-up found of the spreadsheet application; without it the settings log CSV
// from now on (and save so).
void SetSpreadsheetFound(ELM327_Info& device, bool found);

// The t_LogSaveFormat that the settings dialog offers: the workbook where it is stored and the
// spreadsheet application was found; CSV where it is stored or the application was not found;
// otherwise none.
std::optional<std::int32_t> OfferedLogSaveFormat(const ELM327_Info& device);

}  // namespace log_format
