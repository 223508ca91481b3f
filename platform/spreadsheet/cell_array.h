#pragma once
#include <string>
#include <variant>
#include <vector>

namespace excel {

// What a cell holds: nothing, a number or a text.
using Variant = std::variant<std::monostate, double, std::string>;

// A two-dimensional array, row index first, 0-based: what a range takes in one assignment
// (`range.Value = array`). Every element starts empty.
template <typename Element>
class CellArray {
public:
    CellArray(int rows, int columns)
        : rows_(rows < 0 ? 0 : rows),
          columns_(columns < 0 ? 0 : columns),
          cells_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_)) {}

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    Element& operator()(int row, int column) { return cells_.at(Index(row, column)); }
    const Element& operator()(int row, int column) const { return cells_.at(Index(row, column)); }

private:
    size_t Index(int row, int column) const {
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return cells_.size();  // at() throws
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }

    int rows_;
    int columns_;
    std::vector<Element> cells_;
};

// Texts, each stored as typed input.
using TextArray = CellArray<std::string>;
// Values: a number stays the number, a text is stored as typed input, an empty element empties its cell.
using ValueArray = CellArray<Variant>;

}  // namespace excel
