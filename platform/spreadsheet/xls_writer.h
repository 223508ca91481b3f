#pragma once
#include <string>

#include "platform/spreadsheet/sheet_data.h"

namespace excel::detail {

// Writes the sheet as a workbook of the older binary format (.xls: a BIFF8 Workbook stream in
// a compound file) at the path. Throws excel::Error, also for a sheet beyond 65,536 rows or
// 256 columns.
void WriteXls(const SheetData& sheet, const std::string& path);

}  // namespace excel::detail
