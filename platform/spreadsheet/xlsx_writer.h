#pragma once
#include <string>

#include "platform/spreadsheet/sheet_data.h"

namespace excel::detail {

// Writes the sheet as an Office Open XML workbook (.xlsx) at the path. Throws excel::Error.
void WriteXlsx(const SheetData& sheet, const std::string& path);

}  // namespace excel::detail
