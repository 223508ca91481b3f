#pragma once
#include <string>
#include <vector>

namespace excel {

// A two-dimensional array of texts, row index first, 0-based: what a range takes in one
// assignment (`range.Value = array`). Every element starts empty.
class TextArray {
public:
    TextArray(int rows, int columns)
        : rows_(rows < 0 ? 0 : rows), columns_(columns < 0 ? 0 : columns),
          cells_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_)) {}

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    std::string& operator()(int row, int column) { return cells_.at(Index(row, column)); }
    const std::string& operator()(int row, int column) const { return cells_.at(Index(row, column)); }

private:
    size_t Index(int row, int column) const {
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return cells_.size();  // at() throws
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }

    int rows_;
    int columns_;
    std::vector<std::string> cells_;
};

}  // namespace excel
