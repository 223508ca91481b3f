#pragma once
#include <string_view>

#include "platform/spreadsheet/area.h"
#include "platform/spreadsheet/cell_array.h"
#include "platform/spreadsheet/sheet_data.h"

namespace excel {

// Constants of the members below, under the application's own names.
inline constexpr int xlGeneral = 1;
inline constexpr int xlLeft = -4131;
inline constexpr int xlCenter = -4108;
inline constexpr int xlRight = -4152;
inline constexpr int xlContinuous = 1;  // Borders.LineStyle: a thin line on every side of every cell
inline constexpr int xlNone = -4142;    // Borders.LineStyle and Interior.ColorIndex: none

class Range;
class Worksheet;

namespace detail {

// A property of a range: assigning it sets it on every cell of the range.
template <typename T, void (Range::*Set)(T)>
class Property {
public:
    explicit Property(Range& range) : range_(range) {}
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    Property& operator=(T value) {
        (range_.*Set)(value);
        return *this;
    }

private:
    Range& range_;
};

// Range.Value: a number, a text (stored as typed input), or a two-dimensional array of texts or
// of values spread from the top-left cell, row index first. Reading it gives the top-left cell's value.
class ValueProperty {
public:
    explicit ValueProperty(Range& range) : range_(range) {}
    ValueProperty(const ValueProperty&) = delete;
    ValueProperty& operator=(const ValueProperty&) = delete;
    ValueProperty& operator=(double number);
    ValueProperty& operator=(std::string_view text);
    ValueProperty& operator=(const TextArray& texts);
    ValueProperty& operator=(const ValueArray& values);
    operator Variant() const;

private:
    Range& range_;
};

}  // namespace detail

// A cell, a block of cells or whole columns of a worksheet, as Worksheet.Cells, Range and
// Columns give it. A range is a short-lived view: use it within the expression or the scope
// that made it (it cannot be copied), while its worksheet lives; once the workbook is closed
// every call throws excel::Error.
class Range {
    friend class Worksheet;
    friend class detail::ValueProperty;

    Range(Worksheet& sheet, const detail::Area& area);
    detail::SheetData& Data() const;
    void SetFontSize(double size);
    void SetColorIndex(int index);
    void SetLineStyle(int style);
    void SetHorizontalAlignment(int alignment);
    void SetMergeCells(bool merge);
    void SetNumberFormatLocal(std::string_view format);
    void SetColumnWidth(double width);

public:
    Range(const Range&) = delete;
    Range& operator=(const Range&) = delete;

    struct FontObject {
        explicit FontObject(Range& range) : Size(range) {}
        detail::Property<double, &Range::SetFontSize> Size;  // points, 1 to 409
    };
    struct InteriorObject {
        explicit InteriorObject(Range& range) : ColorIndex(range) {}
        detail::Property<int, &Range::SetColorIndex> ColorIndex;  // 1..56 default palette; 0 or xlNone: no fill
    };
    struct BordersObject {
        explicit BordersObject(Range& range) : LineStyle(range) {}
        detail::Property<int, &Range::SetLineStyle> LineStyle;  // xlContinuous or xlNone
    };

    detail::ValueProperty Value;
    FontObject Font;
    InteriorObject Interior;
    BordersObject Borders;
    detail::Property<int, &Range::SetHorizontalAlignment> HorizontalAlignment;  // xlGeneral, xlLeft, xlCenter, xlRight
    detail::Property<bool, &Range::SetMergeCells> MergeCells;                   // true: Merge(); false: unmerge
    detail::Property<std::string_view, &Range::SetNumberFormatLocal>
        NumberFormatLocal;                                         // "@" text; "G/標準" or "General"
    detail::Property<double, &Range::SetColumnWidth> ColumnWidth;  // characters, 0 to 255, of the range's columns

    // One merged cell of the whole range; the top-left value stays, the others are discarded.
    void Merge();
    void ClearComments();
    // A note on a single cell that has none (ClearComments first to replace one).
    void AddComment(std::string_view Text);
    // Filter buttons over the range, or over the current region when the range is one cell
    // (the block around it bounded by empty rows and columns, headings in its first row).
    void AutoFilter(int Field);

private:
    Worksheet& sheet_;
    detail::Area area_;
};

// A text that the range keeps as it stands: the text format ("@") first, as a text assigned to a
// general cell that reads as a number ("0070", "1E5", "7E0") would become that number.
void SetText(Range& range, std::string_view text);

}  // namespace excel
