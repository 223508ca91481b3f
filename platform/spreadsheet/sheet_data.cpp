/*
 * Holds one sheet's contents: rows of cells kept sorted by column, each cell referring to a format
 * in the style table and, for a text, to an interned text, plus a format and width for every
 * column, the merged areas and the notes. Every change to cells goes through RewriteRow, which
 * replaces one row's span of columns and leaves out blank cells whose format equals their
 * column's, so an absent cell reads as its column's format. Readers find a cell by binary search
 * within its row.
 */
#include "platform/spreadsheet/sheet_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/number_field.h"
#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/utf16.h"

namespace excel::detail {
namespace {

// An area whose every cell would have to be stored must stay below this.
constexpr int64_t kMaxCellsAtOnce = int64_t{1} << 24;

// What a cell or a note holds at most, in UTF-16 units, as in the application.
constexpr size_t kMaxTextLength = 32767;

// The text as it is stored: valid UTF-8 (a stray byte becomes U+FFFD), within the length limit.
std::string StoredText(std::string_view text) {
    // The length is checked in UTF-16 units, so a character outside the basic plane counts as two.
    const std::u16string wide = Utf16FromUtf8(text);
    if (wide.size() > kMaxTextLength) throw Error("a cell or comment holds at most 32767 characters");
    return Utf8FromUtf16(wide);
}

void CheckFinite(double value) {
    if (!std::isfinite(value)) throw Error("a cell cannot hold an infinite or undefined number");
}

void CheckCellCount(const Area& area) {
    if (area.CellCount() > kMaxCellsAtOnce) throw Error("the range holds too many cells for this operation");
}

Cell BlankCell(int32_t column, uint16_t style) {
    Cell cell{};
    cell.column = static_cast<uint16_t>(column);
    cell.style = style;
    cell.kind = CellKind::Blank;
    return cell;
}

Cell NumberCell(int32_t column, uint16_t style, double value) {
    Cell cell = BlankCell(column, style);
    cell.kind = CellKind::Number;
    // Because 0 == -0.0, a negative zero is stored as 0.0.
    cell.number = value == 0 ? 0.0 : value;  // no negative zero, as the application stores it
    return cell;
}

// This ordering makes lower_bound land on the first cell at or to the right of the column.
auto ColumnBelow = [](const Cell& cell, int32_t column) { return cell.column < column; };

}  // namespace

// Every column starts with style 0 and a NaN width, which ColumnWidth reports as no width set.
SheetData::SheetData()
    : columnStyles_(kMaxColumns, 0), columnWidths_(kMaxColumns, std::numeric_limits<double>::quiet_NaN()) {}

// Replaces the cells of one row in columns left..right by what make(column, existing cell or
// nullptr) gives; blank cells that only repeat their column's format are dropped.
template <typename Make>
void SheetData::RewriteRow(int32_t row, int32_t left, int32_t right, Make make) {
    // Rows between the old end and this row become empty vectors.
    if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
    std::vector<Cell>& cells = rows_[static_cast<size_t>(row)];
    // first is the first cell at or after left. last passes each existing cell as its column is
    // reached, so first..last ends up covering exactly the old cells in left..right.
    const auto first = std::lower_bound(cells.begin(), cells.end(), left, ColumnBelow);
    auto last = first;
    std::vector<Cell> segment;
    segment.reserve(static_cast<size_t>(right - left + 1));
    for (int32_t column = left; column <= right; ++column) {
        const Cell* existing = nullptr;
        if (last != cells.end() && last->column == column) existing = &*last++;
        const Cell cell = make(column, existing);
        // A blank cell with its column's format is left out; StyleAt falls back to the column's
        // format for an absent cell and gives the same answer.
        if (cell.kind != CellKind::Blank || cell.style != columnStyles_[static_cast<size_t>(column)]) {
            segment.push_back(cell);
        }
    }
    // When the whole row is replaced, the segment is moved in if it has no spare capacity.
    // Otherwise it is copied into the row's storage, and an emptied row is asked to release that
    // storage.
    if (first == cells.begin() && last == cells.end()) {
        if (segment.size() == segment.capacity()) {
            cells = std::move(segment);
            return;
        }
        cells.assign(segment.begin(), segment.end());
        if (cells.empty()) cells.shrink_to_fit();
        return;
    }
    // Splices the segment over the old cells. The segment's columns ascend from left and its
    // neighbours lie outside left..right, so the row stays sorted.
    const auto at = cells.erase(first, last);
    cells.insert(at, segment.begin(), segment.end());
}

uint32_t SheetData::InternText(std::string_view text) {
    // The raw text is looked up first to skip conversion. The stored form is looked up again
    // because different inputs can convert to the same text, such as two inputs with different
    // stray bytes.
    if (const auto found = textIndex_.find(text); found != textIndex_.end()) return found->second;
    std::string stored = StoredText(text);
    if (const auto found = textIndex_.find(stored); found != textIndex_.end()) return found->second;
    const auto index = static_cast<uint32_t>(texts_.size());
    texts_.push_back(std::move(stored));
    textIndex_.emplace(texts_.back(), index);
    return index;
}

// Follows typed input: an empty text empties the cell; outside the text format, a text that
// common::ParseDecimal accepts becomes that number; anything else is stored as text.
Cell SheetData::TypedInput(int32_t column, uint16_t style, std::string_view text) {
    if (text.empty()) return BlankCell(column, style);
    if (!styles_[style].textFormat) {
        if (const auto number = common::ParseDecimal(text)) return NumberCell(column, style, *number);
    }
    Cell cell = BlankCell(column, style);
    cell.kind = CellKind::Text;
    cell.text = InternText(text);
    return cell;
}

// Returns null for a row past the stored ones or for a column with no stored cell.
const Cell* SheetData::Find(int32_t row, int32_t column) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
    const auto& cells = rows_[static_cast<size_t>(row)];
    const auto found = std::lower_bound(cells.begin(), cells.end(), column, ColumnBelow);
    return found != cells.end() && found->column == column ? &*found : nullptr;
}

uint16_t SheetData::StyleAt(int32_t row, int32_t column) const {
    const Cell* cell = Find(row, column);
    return cell ? cell->style : columnStyles_[static_cast<size_t>(column)];
}

// Both checks run before any row is rewritten, so a bad value or an oversized area leaves the
// sheet unchanged. A stored cell keeps its format; a new cell takes its column's.
void SheetData::SetNumber(const Area& area, double value) {
    CheckFinite(value);
    CheckCellCount(area);
    for (int32_t row = area.top; row <= area.bottom; ++row) {
        RewriteRow(row, area.left, area.right, [&](int32_t column, const Cell* existing) {
            return NumberCell(column, existing ? existing->style : ColumnStyle(column), value);
        });
    }
}

void SheetData::SetText(const Area& area, std::string_view text) {
    CheckCellCount(area);
    for (int32_t row = area.top; row <= area.bottom; ++row) {
        RewriteRow(row, area.left, area.right, [&](int32_t column, const Cell* existing) {
            return TypedInput(column, existing ? existing->style : ColumnStyle(column), text);
        });
    }
}

// i and j are the element's row and column in the array. A NaN or infinite element throws after
// the rows above it have already been rewritten.
Cell SheetData::ElementCell(int32_t column, uint16_t style, const ValueArray& values, int i, int j) {
    switch (values.KindAt(i, j)) {
        case ValueArray::Kind::Number: {
            const double number = values.NumberAt(i, j);
            CheckFinite(number);
            return NumberCell(column, style, number);
        }
        case ValueArray::Kind::Text: return TypedInput(column, style, values.TextAt(i, j));
        case ValueArray::Kind::Empty: break;
    }
    return BlankCell(column, style);
}

template <typename Array>
void SheetData::SetArray(const Area& area, const Array& array) {
    CheckCellCount(area);
    // Reserving up to the bottom row lets RewriteRow's resize grow rows_ without reallocating.
    rows_.reserve(static_cast<size_t>(area.bottom) + 1);
    for (int32_t row = area.top; row <= area.bottom; ++row) {
        const int i = row - area.top;
        RewriteRow(row, area.left, area.right, [&](int32_t column, const Cell* existing) {
            const int j = column - area.left;
            const uint16_t style = existing ? existing->style : ColumnStyle(column);
            // An area larger than the array empties the cells beyond it: a 3x2 array over a 4x4
            // area leaves row 3 and columns 2 and 3 blank.
            if (i >= array.Rows() || j >= array.Columns()) return BlankCell(column, style);
            return ElementCell(column, style, array, i, j);
        });
    }
}

void SheetData::SetTexts(const Area& area, const TextArray& texts) { SetArray(area, texts); }

void SheetData::SetValues(const Area& area, const ValueArray& values) { SetArray(area, values); }

// A blank cell and an absent one both read as empty.
Variant SheetData::ValueAt(int32_t row, int32_t column) const {
    const Cell* cell = Find(row, column);
    if (!cell || cell->kind == CellKind::Blank) return std::monostate{};
    if (cell->kind == CellKind::Number) return cell->number;
    return texts_[cell->text];
}

void SheetData::ChangeFormat(const Area& area, const std::function<void(CellFormat&)>& change) {
    // Each old format maps to one new format, worked out once per call.
    std::vector<int32_t> changed;
    // changed maps an old style id to its new one, holding -1 until that is worked out. Over cells
    // with styles 0, 3, 0, change and Intern run only twice.
    auto restyle = [&](uint16_t old) {
        if (old >= changed.size()) changed.resize(old + 1u, -1);
        if (changed[old] < 0) {
            CellFormat format = styles_[old];
            change(format);
            changed[old] = styles_.Intern(format);
        }
        return static_cast<uint16_t>(changed[old]);
    };
    // For whole columns, the column formats change and only stored cells are restyled, so no cells
    // are created and no count check is needed. Absent cells then take the new column format.
    if (area.CoversAllRows()) {
        for (int32_t column = area.left; column <= area.right; ++column) {
            columnStyles_[static_cast<size_t>(column)] = restyle(ColumnStyle(column));
        }
        for (auto& cells : rows_) {
            auto cell = std::lower_bound(cells.begin(), cells.end(), area.left, ColumnBelow);
            for (; cell != cells.end() && cell->column <= area.right; ++cell) cell->style = restyle(cell->style);
        }
        return;
    }
    // Otherwise every cell of the area is materialised, so the area's size is checked first.
    CheckCellCount(area);
    for (int32_t row = area.top; row <= area.bottom; ++row) {
        RewriteRow(row, area.left, area.right, [&](int32_t column, const Cell* existing) {
            // An absent cell starts blank with its column's format. If the change leaves that
            // format as it was, RewriteRow drops the cell again.
            Cell cell = existing ? *existing : BlankCell(column, ColumnStyle(column));
            cell.style = restyle(cell.style);
            return cell;
        });
    }
}

void SheetData::Merge(const Area& area) {
    if (area.IsSingleCell()) return;
    Area merged = area;
    // A union can reach further merges, so this repeats until nothing grows: merging B1:C1 beside
    // A1:B1 and C1:D1 gives A1:D1.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Area& other : merges_) {
            if (other.Intersects(merged) && Union(other, merged) != merged) {
                merged = Union(other, merged);
                grown = true;
            }
        }
    }
    CheckCellCount(merged);
    // Removes the merges that were absorbed into the new one.
    std::erase_if(merges_, [&](const Area& other) { return other.Intersects(merged); });
    // The whole merged area takes the top-left cell's format. Only the top-left cell keeps its
    // value; every other cell becomes blank.
    const uint16_t style = StyleAt(merged.top, merged.left);
    for (int32_t row = merged.top; row <= merged.bottom; ++row) {
        RewriteRow(row, merged.left, merged.right, [&](int32_t column, const Cell* existing) {
            Cell cell = BlankCell(column, style);
            if (existing && row == merged.top && column == merged.left) {
                cell = *existing;
                cell.style = style;
            }
            return cell;
        });
    }
    merges_.push_back(merged);
}

void SheetData::Unmerge(const Area& area) {
    // Removes each merge that touches the area, even partly.
    std::erase_if(merges_, [&](const Area& other) { return other.Intersects(area); });
}

void SheetData::ClearNotes(const Area& area) {
    std::erase_if(notes_, [&](const auto& note) { return area.Contains(note.first.first, note.first.second); });
}

void SheetData::AddNote(int32_t row, int32_t column, std::string_view text) {
    // Notes are keyed by (row, column), so a second note on the same cell throws. StoredText may
    // throw first for an overlong text.
    if (!notes_.emplace(std::pair{row, column}, StoredText(text)).second) {
        throw Error("the cell has a comment already");
    }
}

void SheetData::SetColumnWidth(int32_t first, int32_t last, double width) {
    // The negated test also rejects NaN, which would otherwise read back as no width. first..last
    // is inclusive.
    if (!(width >= 0 && width <= 255)) throw Error("a column width lies between 0 and 255");
    std::fill(columnWidths_.begin() + first, columnWidths_.begin() + last + 1, width);
}

std::optional<double> SheetData::ColumnWidth(int32_t column) const {
    const double width = columnWidths_[static_cast<size_t>(column)];
    return std::isnan(width) ? std::nullopt : std::optional<double>{width};
}

// Splits columns 0..columns - 1 into runs of equal width and format, closing a run when the next
// column differs or at the end. Comparing widths as optionals lets two unset widths match, where
// NaN would not. Widths unset for columns 0-1 and 5 for columns 2-3, all with format 0, give one
// run, 2..3.
std::vector<ColumnRun> SheetData::ColumnRuns(int32_t columns) const {
    std::vector<ColumnRun> runs;
    int32_t first = 0;
    for (int32_t column = 1; column <= columns; ++column) {
        if (column < columns && ColumnWidth(column) == ColumnWidth(first) &&
            ColumnStyle(column) == ColumnStyle(first)) {
            continue;
        }
        const ColumnRun run{first, column - 1, ColumnWidth(first), ColumnStyle(first)};
        // A run is kept when any width is set, even 0, or its format is not 0.
        if (run.width || run.style != 0) runs.push_back(run);
        first = column;
    }
    return runs;
}

// Only non-blank cells count as content; a stored blank cell that carries a format does not.
bool SheetData::RowHasContent(int32_t row, int32_t left, int32_t right) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return false;
    const auto& cells = rows_[static_cast<size_t>(row)];
    auto cell = std::lower_bound(cells.begin(), cells.end(), left, ColumnBelow);
    for (; cell != cells.end() && cell->column <= right; ++cell) {
        if (cell->kind != CellKind::Blank) return true;
    }
    return false;
}

bool SheetData::ColumnHasContent(int32_t column, int32_t top, int32_t bottom) const {
    // Rows past the stored ones hold nothing, so the scan stops at the last stored row.
    const int32_t last = std::min(bottom, static_cast<int32_t>(rows_.size()) - 1);
    for (int32_t row = top; row <= last; ++row) {
        const Cell* cell = Find(row, column);
        if (cell && cell->kind != CellKind::Blank) return true;
    }
    return false;
}

// Grows a rectangle from the cell. It scans the rows above and below one column past each side, so
// diagonal neighbours join, then the columns to the left and right one row past each end, and
// repeats until no side grows. With values at A1 and B2, starting from A1, row 2 finds B2, then
// column B joins, giving A1:B2.
Area SheetData::CurrentRegion(int32_t row, int32_t column) const {
    Area region{row, column, row, column};
    for (bool grown = true; grown;) {
        grown = false;
        const int32_t left = std::max(0, region.left - 1);
        const int32_t right = std::min(kMaxColumns - 1, region.right + 1);
        while (region.top > 0 && RowHasContent(region.top - 1, left, right)) --region.top, grown = true;
        while (region.bottom < kMaxRows - 1 && RowHasContent(region.bottom + 1, left, right)) {
            ++region.bottom, grown = true;
        }
        const int32_t top = std::max(0, region.top - 1);
        const int32_t bottom = std::min(kMaxRows - 1, region.bottom + 1);
        while (region.left > 0 && ColumnHasContent(region.left - 1, top, bottom)) --region.left, grown = true;
        while (region.right < kMaxColumns - 1 && ColumnHasContent(region.right + 1, top, bottom)) {
            ++region.right, grown = true;
        }
    }
    return region;
}

}  // namespace excel::detail
