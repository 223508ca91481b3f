#pragma once
#include <string_view>

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_data.h"

namespace excel {

// The one sheet of a workbook. Rows and columns are 1-based, as in the application.
class Worksheet {
public:
    Worksheet() = default;  // made by Workbooks.Add
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    excel::Range Cells();                                                     // every cell of the sheet
    excel::Range Cells(int row, int column);                                  // one cell
    excel::Range Range(std::string_view address);                             // "H1", "H1:K1", "B:AY"
    excel::Range Range(const excel::Range& first, const excel::Range& last);  // the block spanning both
    excel::Range Columns(int column);                                         // a whole column
    excel::Range Columns(std::string_view columns);                           // "B:AY"

    // What the file writers read.
    const detail::SheetData& Content() const { return data_; }

private:
    friend class excel::Range;
    friend class Workbook;
    detail::SheetData& Data();
    excel::Range Make(const detail::Area& area);

    detail::SheetData data_;
    bool open_ = true;
};

}  // namespace excel
