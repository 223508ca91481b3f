#pragma once
#include <cstdint>
#include <string_view>

class ELM327_Info;

// The data log's format as the settings store it (t_LogSaveFormat, t_Excel_Format), and the one
// rule for the file a receive session writes by it. The stored numbers are those of config.dat.
namespace log_format {

// t_LogSaveFormat
inline constexpr std::int32_t kWorkbook = 1;
inline constexpr std::int32_t kCsv = 2;

// t_Excel_Format
inline constexpr std::int32_t kXls = 1;
inline constexpr std::int32_t kXlsx = 2;

// Spreadsheet versions before this one save a workbook in their own default format (.xls),
// whatever t_Excel_Format says.
inline constexpr std::int32_t kFirstVersionWithXlsx = 12;

// The format a receive session logs in: the stored one, except that workbook logging with the
// spreadsheet application found but no instance to write through logs CSV.
std::int32_t SessionFormat(const ELM327_Info& device, bool has_spreadsheet_instance);

enum class Writer { None, Workbook, Csv };

struct FileKind {
    Writer writer;               // what writes the file; None: no file at all
    std::string_view extension;  // ".xls", ".xlsx", ".csv" or empty
    // The format a workbook is saved in: 56 (.xls; also the default format of versions before
    // 12) or 51 (.xlsx); 0: the workbook is closed unsaved.
    int file_format;
    std::string_view status;  // the monitor window's status text while the session runs
};

// What a session logging in `format` (see SessionFormat) writes. A code outside the named ones
// gives no extension and no file; a workbook format code outside them gives no extension and no
// save from version 12 on. The status names the log only while logging is on.
FileKind SessionFileKind(std::int32_t format, const ELM327_Info& device);

}  // namespace log_format
