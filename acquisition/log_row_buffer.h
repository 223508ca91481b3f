#pragma once
#include <span>

#include "platform/spreadsheet/cell_array.h"

// One row buffer of the data log: rows 0..20000 by columns 0..50 (the elapsed time, then channels
// 1..50). A cell holds what the value's text, assigned to a workbook cell, stores: the number the
// text reads as (rounded to 15 significant digits), or the text itself where it reads as none
// ("NaN", "Inf"). The rows are kept as the values the workbook takes, so that a full buffer goes
// to its sheet as it is, with nothing left to convert when it is written.
class LogRowBuffer {
public:
    static constexpr int kLastRow = 20000;
    static constexpr int kLastColumn = 50;
    static constexpr int kRows = kLastRow + 1;
    static constexpr int kColumns = kLastColumn + 1;

    // A log row: the time into column 0, the values into columns 1 on (as many as there are
    // columns); the row's later cells stay as they are. A row outside the buffer is ignored.
    void SetRow(int row, double time, std::span<const double> values);

    // Empties every cell; costs only the rows written since the last blanking.
    void Blank();

    // Rows 0..RowsInUse()-1 may hold values; every row from there on is empty.
    int RowsInUse() const { return rows_in_use_; }

    // The cells, kRows by kColumns, as a range takes them.
    const excel::ValueArray& Values() const { return values_; }

private:
    excel::ValueArray values_{kRows, kColumns};
    int rows_in_use_ = 0;
};
