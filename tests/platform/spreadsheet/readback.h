#pragma once
#include <QJsonObject>
#include <ostream>
#include <string>

// Reads a saved workbook back through the independent reader of its format (xlrd for .xls,
// openpyxl for .xlsx, chosen by the file's signature) and gives what the reader saw: see
// read_xls.py. Rows 1..detailRows come cell by cell, the rows below as a summary.
QJsonObject ReadBack(const std::string& path, int detailRows);

// A cell's format as both readers give it.
struct CellFormat {
    double font = 10;
    const char* fill = nullptr;  // RRGGBB, or nullptr for none
    int borders = 0;             // 1: thin on all four sides
    const char* align = "general";
    bool textFormat = false;
};

// Compares the format the reader gave for one cell of the detail rows.
void ExpectFormat(const QJsonObject& read, const std::string& cell, const CellFormat& format);

// What a file starts with: "xls" (compound file), "xlsx" (zip) or "other".
std::string FileKind(const std::string& path);

// Readable failure messages for JSON values.
class QJsonValue;
void PrintTo(const QJsonValue& value, std::ostream* out);
