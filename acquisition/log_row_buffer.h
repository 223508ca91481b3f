#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One row buffer of the data log: rows 0..20000 by columns 0..50 (the elapsed time, then channels
// 1..50). A cell holds a value or nothing; its text is made only when the buffer is written.
class LogRowBuffer {
public:
    static constexpr int kLastRow = 20000;
    static constexpr int kLastColumn = 50;
    static constexpr int kRows = kLastRow + 1;
    static constexpr int kColumns = kLastColumn + 1;

    LogRowBuffer();

    // Cells outside the buffer are ignored on writing and read as empty.
    void Set(int row, int column, std::optional<double> value);
    // A log row: the time into column 0, the values into columns 1 on (as many as there are
    // columns); the row's later cells stay as they are.
    void SetRow(int row, double time, std::span<const double> values);
    std::optional<double> Get(int row, int column) const;
    // The default number text of the cell, or the empty text.
    std::string Text(int row, int column) const;

    // Empties cells (0..last_row, 0..last_column); costs only the rows written since the last blanking.
    void Blank(int last_row = kLastRow, int last_column = kLastColumn);

    // Rows 0..RowsInUse()-1 may hold values; every row from there on is empty.
    int RowsInUse() const { return rows_in_use_; }

private:
    static bool Inside(int row, int column);
    static size_t Index(int row, int column) {
        return static_cast<size_t>(row) * kColumns + static_cast<size_t>(column);
    }

    std::vector<double> values_;
    std::vector<uint8_t> filled_;
    int rows_in_use_ = 0;
};
