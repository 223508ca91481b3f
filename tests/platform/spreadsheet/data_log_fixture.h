#pragma once
#include "platform/spreadsheet/excel.h"

// A workbook shaped like a data log, written through the calls the log writer makes: the
// header block, the title row 6, a full buffer of 20,001 rows of 51 texts from row 7, the
// auto filter. Shared by the tests and the benchmark.
inline constexpr int kLogRows = 20001;
inline constexpr int kLogColumns = 51;

// The value of a buffer element: the time in column 0, then in turn flags, integers and values
// of one, two and three decimals, each the number its text reads as.
double LogValue(int row, int column);
// The buffer with every element the text of its value.
excel::TextArray LogBuffer();
void WriteDataLog(excel::Worksheet& sheet, const excel::TextArray& buffer);
