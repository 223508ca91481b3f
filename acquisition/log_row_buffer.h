#pragma once
#include <cstdint>
#include <optional>
#include <span>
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

    // A log row: the time into column 0, the values into columns 1 on (as many as there are
    // columns); the row's later cells stay as they are. A row outside the buffer is ignored.
    void SetRow(int row, double time, std::span<const double> values);
    // A cell's value; nothing for an empty cell or one outside the buffer.
    std::optional<double> Get(int row, int column) const;

    // Empties every cell; costs only the rows written since the last blanking.
    void Blank();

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
