#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/spreadsheet/area.h"
#include "platform/spreadsheet/cell_array.h"
#include "platform/spreadsheet/cell_format.h"

namespace excel {

namespace detail {

enum class CellKind : uint8_t { Blank, Number, Text };

// One stored cell, 16 bytes. A cell that holds nothing and has its column's format is not stored.
struct Cell {
    union {
        double number;
        uint32_t text;  // index into the sheet's texts
    };
    uint16_t column;
    uint16_t style;
    CellKind kind;
};
static_assert(sizeof(Cell) == 16);

// Neighbouring columns of the same width and format.
struct ColumnRun {
    int32_t first;
    int32_t last;
    std::optional<double> width;  // characters; empty for the default width
    uint16_t style;
};

// The content of one worksheet, held in memory until it is saved: rows of cells sorted by
// column, the formats, column widths, merged areas, notes and the auto filter. 0-based.
class SheetData {
public:
    SheetData();

    // Values. A text is stored as typed input: a decimal number becomes a number cell unless
    // the cell's format is text; an empty text empties the cell. A number must be finite.
    // Cells of the area beyond the array are emptied.
    void SetNumber(const Area& area, double value);
    void SetText(const Area& area, std::string_view text);
    void SetTexts(const Area& area, const TextArray& texts);
    void SetValues(const Area& area, const ValueArray& values);
    Variant ValueAt(int32_t row, int32_t column) const;

    // Changes the format of every cell of the area; whole columns change the columns' own
    // format, which cells created there later inherit.
    void ChangeFormat(const Area& area, const std::function<void(CellFormat&)>& change);

    // Merging keeps the top-left value and gives its format to the whole area; an area that
    // overlaps merged areas swallows them.
    void Merge(const Area& area);
    void Unmerge(const Area& area);
    void ClearNotes(const Area& area);
    void AddNote(int32_t row, int32_t column, std::string_view text);
    void SetColumnWidth(int32_t first, int32_t last, double width);
    void SetAutoFilter(const Area& area) { autoFilter_ = area; }
    // The block around a cell bounded by empty rows and columns (the cell itself at least).
    Area CurrentRegion(int32_t row, int32_t column) const;

    // What the file writers read.
    const std::vector<std::vector<Cell>>& Rows() const { return rows_; }
    const std::string& Text(uint32_t index) const { return texts_[index]; }
    uint32_t TextCount() const { return static_cast<uint32_t>(texts_.size()); }
    const StyleTable& Styles() const { return styles_; }
    uint16_t ColumnStyle(int32_t column) const { return columnStyles_[static_cast<size_t>(column)]; }
    // The format a cell shows: its own, or its column's when it is not stored.
    uint16_t StyleAt(int32_t row, int32_t column) const;
    // Width in characters; empty for the default width.
    std::optional<double> ColumnWidth(int32_t column) const;
    // The runs among the first `columns` columns that have a width or a format of their own.
    std::vector<ColumnRun> ColumnRuns(int32_t columns) const;
    const std::vector<Area>& Merges() const { return merges_; }
    const std::map<std::pair<int32_t, int32_t>, std::string>& Notes() const { return notes_; }
    const std::optional<Area>& AutoFilter() const { return autoFilter_; }

private:
    template <typename Make>
    void RewriteRow(int32_t row, int32_t left, int32_t right, Make make);
    template <typename Array>
    void SetArray(const Area& area, const Array& array);
    // The cell that the array's element (i, j) makes in column with style.
    Cell ElementCell(int32_t column, uint16_t style, const TextArray& texts, int i, int j) {
        return TypedInput(column, style, texts(i, j));
    }
    Cell ElementCell(int32_t column, uint16_t style, const ValueArray& values, int i, int j);
    Cell TypedInput(int32_t column, uint16_t style, std::string_view text);
    uint32_t InternText(std::string_view text);
    const Cell* Find(int32_t row, int32_t column) const;
    bool RowHasContent(int32_t row, int32_t left, int32_t right) const;
    bool ColumnHasContent(int32_t column, int32_t top, int32_t bottom) const;

    std::vector<std::vector<Cell>> rows_;
    std::deque<std::string> texts_;  // a deque keeps the views of textIndex_ valid
    std::unordered_map<std::string_view, uint32_t> textIndex_;
    StyleTable styles_;
    std::vector<uint16_t> columnStyles_;
    std::vector<double> columnWidths_;  // NaN: default
    std::vector<Area> merges_;
    std::map<std::pair<int32_t, int32_t>, std::string> notes_;
    std::optional<Area> autoFilter_;
};

}  // namespace detail
}  // namespace excel
