#pragma once
#include <string>

#include "platform/spreadsheet/sheet_data.h"

namespace excel::detail {

enum class FileFormat { Xls, Xlsx };

// Writes the sheet into a new file beside the path and renames it over the path, so the path
// holds either what it held before or the whole new workbook. Throws excel::Error with the reason.
void SaveWorkbook(const SheetData& sheet, const std::string& path, FileFormat format);

}  // namespace excel::detail
