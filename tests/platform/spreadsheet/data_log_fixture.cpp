/*
 * Builds the data log content that the tests and the benchmark share. LogValue computes each
 * element's number from its row and column. LogBuffer turns every value into text with
 * common::NumberText. WriteDataLog writes the header block and the titles in row 6, puts the
 * buffer from row 7, and sets the auto filter.
 */
#include "data_log_fixture.h"

#include <string>

#include "common/number_text.h"

double LogValue(int row, int column) {
    if (column == 0) return row * 10.0;
    // For example, row 2 and column 3 give n = 2 * 51 + 3 = 105. Case 3 then yields (105 - 20000)
    // / 100.0 = -198.95.
    const int n = row * kLogColumns + column;
    switch (column % 5) {
        // The flag flips between 0 and 1 every 7 rows and alternates between neighbouring columns.
        case 1: return (row / 7 + column) % 2;                    // a flag
        case 2: return n % 4001 - 2000;                           // an integer
        case 3: return (n % 40000 - 20000) / 100.0;               // two decimals
        case 4: return (row * 31 + column * 7) % 30000 / 1000.0;  // three decimals
        default: return (n % 2000 - 1000) / 10.0;                 // one decimal
    }
}

excel::TextArray LogBuffer() {
    excel::TextArray buffer(kLogRows, kLogColumns);
    for (int r = 0; r < kLogRows; ++r) {
        for (int c = 0; c < kLogColumns; ++c) buffer(r, c) = common::NumberText(LogValue(r, c));
    }
    return buffer;
}

void WriteDataLog(excel::Worksheet& s, const excel::TextArray& buffer) {
    // The size for the whole sheet comes first, so the per-cell sizes set later override it.
    s.Cells().Font.Size = 10;
    s.Cells(1, 1).Value = "Brivane Ver1.13";
    s.Cells(2, 1).Font.Size = 8;
    s.Cells(2, 1).Value = "Copyright (C) 2024";
    s.Cells(3, 1).Value = "CANUSB A1B2C3D Ver 1.0";
    s.Cells(3, 1).Font.Size = 9;
    s.Cells(4, 1).Value = "走行試験 ｜ 1";
    s.Cells(1, 4).Font.Size = 8;
    s.Cells(1, 4).Value = "http://www.example.invalid/";
    s.Cells(2, 11).Value = "bit rate：500k";
    s.Cells(1, 8).Value = "2024/01/15 13:05:09";
    s.Range("H1:K1").MergeCells = true;
    s.Range("H1:K2").HorizontalAlignment = excel::xlRight;
    for (int c = 1; c <= kLogColumns; ++c) {
        s.Cells(6, c).Value = c == 1 ? std::string("経過時間 [ms]") : "ch" + std::to_string(c - 1);
    }
    auto titles = s.Range(s.Cells(6, 1), s.Cells(6, kLogColumns));
    titles.Interior.ColorIndex = 36;
    titles.Borders.LineStyle = excel::xlContinuous;
    titles.Font.Size = 9;
    s.Columns(1).ColumnWidth = 11;
    s.Columns("B:AY").ColumnWidth = 5;
    // The range covers rows 7 to 6 + kLogRows and all kLogColumns columns, the buffer's own shape.
    s.Range(s.Cells(7, 1), s.Cells(6 + kLogRows, kLogColumns)).Value = buffer;
    s.Cells(7, 1).AutoFilter(1);
}
