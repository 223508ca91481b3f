#pragma once
#include <string>

#include "platform/spreadsheet/sheet_data.h"

namespace excel::detail {

enum class FileFormat { Xls, Xlsx };

// The format of a FileFormat number, xlExcel8 (56) or xlOpenXMLWorkbook (51). Throws
// excel::Error for any other.
FileFormat FileFormatOf(int number);

// Writes the sheet into the file at path itself, creating or emptying it; a failed write may leave
// it half-written. Throws excel::Error with the reason.
void WriteWorkbook(const SheetData& sheet, const std::string& path, FileFormat format);

// Writes the sheet into a new file beside the path and renames it over the path, so the path
// holds either what it held before or the whole new workbook. Throws excel::Error with the reason.
void SaveWorkbook(const SheetData& sheet, const std::string& path, FileFormat format);

}  // namespace excel::detail
