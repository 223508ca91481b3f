#pragma once
// The data log of the spreadsheet tests (a full buffer of 20,001 rows of 51 values under the
// header block) written through the spreadsheet layer, and its cells written by libxlsxwriter
// alone: the figures and references of the spreadsheet and log writer benchmarks.
#include <memory>
#include <string>

#include "platform/spreadsheet/excel.h"

// Hands the memory freed so far back to the system and has large blocks come fresh from it and
// go back when freed: a log is written every few minutes, so a write starts from such memory.
void ColdMemory();

// Makes the data log's buffer of texts, once: the writes below make it at their first call.
void MakeDataLogBuffer();

// A spreadsheet instance with the data log's sheet built from its buffer.
std::shared_ptr<excel::Application> BuildDataLog();

// Builds the data log and saves it at path in format (excel::xlExcel8 or xlOpenXMLWorkbook).
void SaveDataLog(const std::string& path, int format);

// The log's cells straight from their values through libxlsxwriter, as our .xlsx writer drives
// it: row by row, every cell with a format, the same header block, widths and filter. Answers
// whether the library wrote the file.
bool WritePlainXlsx(const std::string& path);
