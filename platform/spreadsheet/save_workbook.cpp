/*
 * Turns a FileFormat number into a writer and saves through a temporary file. Inside the callback,
 * Attempt turns an excel::Error from the writer into a failed status, which SaveWorkbook then
 * throws again as excel::Error with the same reason.
 */
#include "platform/spreadsheet/save_workbook.h"

#include "platform/os/file_write.h"
#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/xls_writer.h"
#include "platform/spreadsheet/xlsx_writer.h"

namespace excel::detail {

FileFormat FileFormatOf(int number) {
    if (number == xlExcel8) return FileFormat::Xls;
    if (number == xlOpenXMLWorkbook) return FileFormat::Xlsx;
    throw Error("file format " + std::to_string(number) + " is not supported");
}

void WriteWorkbook(const SheetData& sheet, const std::string& path, FileFormat format) {
    if (format == FileFormat::Xlsx) {
        WriteXlsx(sheet, path);
    } else {
        WriteXls(sheet, path);
    }
}

void SaveWorkbook(const SheetData& sheet, const std::string& path, FileFormat format) {
    // The writer gets the temporary path, not the final one.
    const os::Status saved = os::WriteFileThroughTemporary(
        path, [&](const std::string& temporary) { return Attempt([&] { WriteWorkbook(sheet, temporary, format); }); });
    if (!saved) throw Error(saved.reason());
}

}  // namespace excel::detail
