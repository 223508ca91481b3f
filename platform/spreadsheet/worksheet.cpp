/*
 * Turns the application's 1-based addresses into 0-based Areas and wraps them in Ranges. Every
 * path goes through Make, which calls Data first, so a sheet whose workbook is closed throws
 * before any Range exists.
 */
#include "platform/spreadsheet/worksheet.h"

#include "platform/spreadsheet/error.h"

namespace excel {

using detail::Area;

detail::SheetData& Worksheet::Data() {
    if (!open_) throw Error("the workbook of this sheet is closed");
    return data_;
}

excel::Range Worksheet::Make(const Area& area) {
    Data();
    return excel::Range(*this, area);
}

excel::Range Worksheet::Cells() { return Make({0, 0, detail::kMaxRows - 1, detail::kMaxColumns - 1}); }

excel::Range Worksheet::Cells(int row, int column) { return Make(detail::CellArea(row, column)); }

excel::Range Worksheet::Range(std::string_view address) { return Make(detail::ParseAddress(address)); }

excel::Range Worksheet::Range(const excel::Range& first, const excel::Range& last) {
    // Sheets are compared by address, so a Range from another workbook's sheet is refused.
    if (&first.sheet_ != this || &last.sheet_ != this) throw Error("both cells must lie on this sheet");
    return Make(detail::Union(first.area_, last.area_));
}

excel::Range Worksheet::Columns(int column) {
    // Row 1 is only a valid placeholder, so CellArea can check the column and convert it. Only its
    // 0-based left is used.
    const Area cell = detail::CellArea(1, column);
    return Make({0, cell.left, detail::kMaxRows - 1, cell.left});
}

excel::Range Worksheet::Columns(std::string_view columns) {
    const Area area = detail::ParseAddress(columns);
    // Only an address like "B:AY", spanning every row, passes; "H1" is refused.
    if (!area.CoversAllRows()) throw Error("not a column address: \"" + std::string(columns) + "\"");
    return Make(area);
}

}  // namespace excel
