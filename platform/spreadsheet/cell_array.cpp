/*
 * Stores a rectangle of values as one kind per element, a parallel vector of numbers and a map of
 * texts keyed by flat index. Writes go through a bounds-checked Element, and reading rebuilds a
 * Variant from the kind.
 */
#include "platform/spreadsheet/cell_array.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace excel {

// Negative sizes clamp to 0. numbers_ has a slot for every element, while texts_ holds entries
// only for text elements.
ValueArray::ValueArray(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      kinds_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), Kind::Empty),
      numbers_(kinds_.size()) {}

// The flat index is row * columns + column: with 3 columns, (2, 1) is 7.
size_t ValueArray::CheckedIndex(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        throw std::out_of_range("the element lies outside the array");
    }
    return Index(row, column);
}

ValueArray::Element& ValueArray::Element::operator=(double number) {
    // Drops the old text so that texts_ keeps entries only for text elements.
    if (array_.kinds_[index_] == Kind::Text) array_.texts_.erase(index_);
    array_.kinds_[index_] = Kind::Number;
    array_.numbers_[index_] = number;
    return *this;
}

ValueArray::Element& ValueArray::Element::operator=(std::string text) {
    array_.kinds_[index_] = Kind::Text;
    array_.texts_[index_] = std::move(text);
    return *this;
}

Variant ValueArray::operator()(int row, int column) const {
    const size_t index = CheckedIndex(row, column);
    switch (kinds_[index]) {
        case Kind::Number: return numbers_[index];
        case Kind::Text: return texts_.at(index);
        case Kind::Empty: break;
    }
    return std::monostate{};
}

void ValueArray::EmptyFirstRows(int count) {
    // With 4 columns and a count of 2, end is 8. The clamp makes a count past the last row empty
    // every element, and a negative count empty none.
    const size_t end = Index(std::clamp(count, 0, rows_), 0);
    std::fill(kinds_.begin(), kinds_.begin() + static_cast<std::ptrdiff_t>(end), Kind::Empty);
    // The map is ordered by index, so every text in those rows comes before end.
    texts_.erase(texts_.begin(), texts_.lower_bound(end));
}

}  // namespace excel
