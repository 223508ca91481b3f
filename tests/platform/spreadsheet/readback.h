#pragma once
#include <QJsonObject>
#include <ostream>
#include <string>

// Reads a saved workbook back through the independent reader of its format (xlrd for .xls,
// openpyxl for .xlsx, chosen by the file's signature) and gives what the reader saw: see
// read_xls.py. Rows 1..detailRows come cell by cell, the rows below as a summary.
QJsonObject ReadBack(const std::string& path, int detailRows);

// What a file starts with: "xls" (compound file), "xlsx" (zip) or "other".
std::string FileKind(const std::string& path);

// Readable failure messages for JSON values.
class QJsonValue;
void PrintTo(const QJsonValue& value, std::ostream* out);
