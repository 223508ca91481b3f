#pragma once
#include <cstdint>
#include <map>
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

// Values, as a range takes them: a number stays the number, a text is stored as typed input, an
// empty element empties its cell. Every element starts empty. A number takes 9 bytes and no
// allocation of its own (texts are kept aside), so a large block of numbers, such as a data log's
// buffer, can be held in one and handed to a range as it is.
class ValueArray {
public:
    enum class Kind : uint8_t { Empty, Number, Text };

    // One element, to assign: `values(row, column) = 1.5` or `= std::string("x")`.
    class Element {
    public:
        Element& operator=(double number);
        Element& operator=(std::string text);

    private:
        friend class ValueArray;
        Element(ValueArray& array, size_t index) : array_(array), index_(index) {}
        ValueArray& array_;
        size_t index_;
    };

    ValueArray(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // An element inside the array; throws std::out_of_range outside it.
    Element operator()(int row, int column) { return Element(*this, CheckedIndex(row, column)); }
    Variant operator()(int row, int column) const;

    // Empties every element of the first `count` rows (all of them for a count past the last).
    void EmptyFirstRows(int count);

    // For a reader that goes through many elements: what the element at (row, column) inside the
    // array holds. NumberAt answers only for a number, TextAt only for a text.
    Kind KindAt(int row, int column) const { return kinds_[Index(row, column)]; }
    double NumberAt(int row, int column) const { return numbers_[Index(row, column)]; }
    const std::string& TextAt(int row, int column) const { return texts_.at(Index(row, column)); }

private:
    size_t Index(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }
    size_t CheckedIndex(int row, int column) const;

    int rows_;
    int columns_;
    std::vector<Kind> kinds_;
    std::vector<double> numbers_;
    std::map<size_t, std::string> texts_;  // by element index
};

}  // namespace excel
