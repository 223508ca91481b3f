/*
 * Carries out the range's members. Each setter checks its argument against what the application
 * accepts, turns the constant into a CellFormat field, and passes the change together with the
 * range's area to the worksheet's SheetData. ValueProperty forwards each kind of assignment the
 * same way, and a rejected argument throws before any cell changes.
 */
#include "platform/spreadsheet/range.h"

#include <string>

#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/worksheet.h"

namespace excel {

using detail::CellFormat;
using detail::HorizontalAlign;

namespace detail {

ValueProperty& ValueProperty::operator=(double number) {
    range_.Data().SetNumber(range_.area_, number);
    return *this;
}

ValueProperty& ValueProperty::operator=(std::string_view text) {
    range_.Data().SetText(range_.area_, text);
    return *this;
}

ValueProperty& ValueProperty::operator=(const TextArray& texts) {
    range_.Data().SetTexts(range_.area_, texts);
    return *this;
}

ValueProperty& ValueProperty::operator=(const ValueArray& values) {
    range_.Data().SetValues(range_.area_, values);
    return *this;
}

// Only the top-left cell is read, whatever the range's size.
ValueProperty::operator Variant() const { return range_.Data().ValueAt(range_.area_.top, range_.area_.left); }

}  // namespace detail

// The property members keep a reference to this range. Because a range cannot be copied or
// assigned, those references always point back to it.
Range::Range(Worksheet& sheet, const detail::Area& area)
    : Value(*this),
      Font(*this),
      Interior(*this),
      Borders(*this),
      HorizontalAlignment(*this),
      MergeCells(*this),
      NumberFormatLocal(*this),
      ColumnWidth(*this),
      sheet_(sheet),
      area_(area) {}

detail::SheetData& Range::Data() const { return sheet_.Data(); }

void Range::SetFontSize(double size) {
    // The negated range test rejects NaN as well.
    if (!(size >= 1 && size <= 409)) throw Error("a font size lies between 1 and 409 points");
    Data().ChangeFormat(area_, [size](CellFormat& f) { f.fontSize = size; });
}

void Range::SetColorIndex(int index) {
    // xlNone (-4142) is mapped to 0, meaning no fill, before the palette check would reject it.
    if (index == xlNone) index = 0;
    if (index < 0 || index > 56) throw Error("colour index " + std::to_string(index) + " is not in the palette");
    Data().ChangeFormat(area_, [index](CellFormat& f) { f.colorIndex = static_cast<uint8_t>(index); });
}

void Range::SetLineStyle(int style) {
    if (style != xlContinuous && style != xlNone) {
        throw Error("border line style " + std::to_string(style) + " is not supported");
    }
    // xlNone clears the borders and xlContinuous sets them.
    Data().ChangeFormat(area_, [style](CellFormat& f) { f.thinBorders = style == xlContinuous; });
}

void Range::SetHorizontalAlignment(int alignment) {
    HorizontalAlign align;
    switch (alignment) {
        case xlGeneral: align = HorizontalAlign::General; break;
        case xlLeft: align = HorizontalAlign::Left; break;
        case xlCenter: align = HorizontalAlign::Center; break;
        case xlRight: align = HorizontalAlign::Right; break;
        default: throw Error("horizontal alignment " + std::to_string(alignment) + " is not supported");
    }
    Data().ChangeFormat(area_, [align](CellFormat& f) { f.align = align; });
}

void Range::SetMergeCells(bool merge) {
    if (merge) {
        Merge();
    } else {
        Data().Unmerge(area_);
    }
}

void Range::SetNumberFormatLocal(std::string_view format) {
    bool text;
    if (format == "@") {
        text = true;
    } else if (format == "G/標準" || format == "General") {
        // Either general name clears the text format; any other format is rejected above.
        text = false;
    } else {
        throw Error("number format \"" + std::string(format) + "\" is not supported");
    }
    Data().ChangeFormat(area_, [text](CellFormat& f) { f.textFormat = text; });
}

// Sets the width of the area's columns from left to right; the area's rows play no part.
void Range::SetColumnWidth(double width) { Data().SetColumnWidth(area_.left, area_.right, width); }

void Range::Merge() { Data().Merge(area_); }

void Range::ClearComments() { Data().ClearNotes(area_); }

void Range::AddComment(std::string_view Text) {
    if (!area_.IsSingleCell()) throw Error("a comment belongs to a single cell");
    Data().AddNote(area_.top, area_.left, Text);
}

void Range::AutoFilter(int Field) {
    detail::SheetData& data = Data();
    detail::Area area = area_;
    // A single cell stands for its current region. A lone non-empty cell is its own region and is
    // accepted, but a lone empty one is not.
    if (area_.IsSingleCell()) {
        area = data.CurrentRegion(area_.top, area_.left);
        if (area.IsSingleCell() && std::holds_alternative<std::monostate>(data.ValueAt(area.top, area.left))) {
            throw Error("the filter needs a cell inside a block of values");
        }
    }
    // Field counts the filtered area's columns from 1: a region A7:AY20007 has 51 columns, so
    // Field runs from 1 to 51.
    if (Field < 1 || Field > area.Columns()) {
        throw Error("filter field " + std::to_string(Field) + " lies outside the filtered range");
    }
    data.SetAutoFilter(area);
}

void SetText(Range& range, std::string_view text) {
    // The format is set first because SheetData reads it while storing typed input, so "0070"
    // stays a text instead of becoming 70.
    range.NumberFormatLocal = "@";
    range.Value = text;
}

}  // namespace excel
