/*
 * Tests the in-memory spreadsheet model behind excel::CreateObject. It covers how typed text
 * becomes a stored number, text or empty value, and how the application and its workbooks end. It
 * also covers how arrays spread over ranges, and how merges, auto-filters, argument checks and
 * inherited formats land in the sheet's Content(). Each test makes its own application and
 * workbook, writes through Cells, Range or Columns, and reads back through Value or the Content()
 * accessors. As the expected values show, the Content() areas are zero-based top row, left column,
 * bottom row, right column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "platform/spreadsheet/excel.h"
#include "tests/support/seams.h"

namespace {

using excel::Variant;

// Adds a workbook and returns the application's active sheet, which is the new workbook's sheet;
// ActiveSheet throws while no workbook is open.
std::shared_ptr<excel::Worksheet> NewSheet(const std::shared_ptr<excel::Application>& app) {
    app->Workbooks().Add();
    return app->ActiveSheet();
}

// One row of the typed-input table: the text assigned to a cell and the Variant the cell must hold
// afterwards.
struct TypedInputCase {
    const char* typed;
    bool textFormat;  // the cell is formatted "@" first
    Variant stored;
};

// A text is stored as the application stores typed input.
TEST(TypedInput, NumbersTextsAndTheTextFormat) {
    // Only plain decimals with an optional sign, surrounding spaces and an exponent become
    // doubles. Hex, thousands separators, full-width digits, formulas, dates and an exponent that
    // overflows a double stay texts, and under "@" even a number-like text stays text.
    const TypedInputCase cases[] = {
        {"12.5", false, 12.5},
        {"-3", false, -3.0},
        {"1E+15", false, 1e15},
        {" 7 ", false, 7.0},
        {"7E0", false, 7.0},
        {"+.5", false, 0.5},
        {"-0", false, 0.0},
        {"0x1F", false, std::string("0x1F")},
        {"abc", false, std::string("abc")},
        {"", false, std::monostate{}},
        {"=1+1", false, std::string("=1+1")},
        {"2024/01/15 13:00:00", false, std::string("2024/01/15 13:00:00")},
        {"1,000", false, std::string("1,000")},
        {"１２", false, std::string("１２")},
        {"1E+999", false, std::string("1E+999")},
        {"12.5", true, std::string("12.5")},
        {"7E0", true, std::string("7E0")},
    };
    auto app = excel::CreateObject("Excel.Application");
    auto sheet = NewSheet(app);
    // Each case gets its own row in column A, so a text format set for one case never reaches
    // another.
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"" + (c.textFormat ? " into @" : ""));
        if (c.textFormat) sheet->Cells(row, 1).NumberFormatLocal = "@";
        sheet->Cells(row, 1).Value = c.typed;
        const Variant stored = sheet->Cells(row, 1).Value;
        EXPECT_EQ(stored, c.stored);
        // -0.0 compares equal to 0.0, so every stored zero is checked here; only signbit tells the
        // two apart.
        if (stored == Variant(0.0)) {
            EXPECT_FALSE(std::signbit(std::get<double>(stored))) << "no negative zero";
        }
        ++row;
    }
    // A number assigned as a number stays one, whatever the format; so does an earlier value.
    sheet->Cells(row, 1).Value = 3.25;
    sheet->Cells(row, 1).NumberFormatLocal = "@";
    EXPECT_EQ(Variant(sheet->Cells(row, 1).Value), Variant(3.25));
    sheet->Cells(row, 2).NumberFormatLocal = "@";
    // The int 4 assigned into a text-formatted cell comes back as the double 4.0, not the text
    // "4".
    sheet->Cells(row, 2).Value = 4;
    EXPECT_EQ(Variant(sheet->Cells(row, 2).Value), Variant(4.0));
    // An empty text empties a cell that held a value.
    sheet->Cells(row, 1).Value = "";
    EXPECT_EQ(Variant(sheet->Cells(row, 1).Value), Variant());
}

TEST(Server, PresenceVersionAndAbsence) {
    auto app = excel::CreateObject("Excel.Application");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Version(), "16.0");
    EXPECT_FALSE(app->Visible);
    // The lower-case name also creates the application; any other name gives nullptr.
    EXPECT_NE(excel::CreateObject("excel.application"), nullptr);
    EXPECT_EQ(excel::CreateObject("Word.Application"), nullptr);

    {
        // While this SpreadsheetServer made with false is alive, creation gives nullptr; once it
        // leaves the scope, creation succeeds again.
        const testsupport::SpreadsheetServer absent(false);
        EXPECT_EQ(excel::CreateObject("Excel.Application"), nullptr);
    }
    EXPECT_NE(excel::CreateObject("Excel.Application"), nullptr);
}

TEST(Server, WorkbooksAndTheirEnd) {
    auto app = excel::CreateObject("Excel.Application");
    // Both accessors throw excel::Error before any workbook is added.
    EXPECT_THROW(app->ActiveWorkbook(), excel::Error);
    EXPECT_THROW(app->ActiveSheet(), excel::Error);

    auto first = app->Workbooks().Add();
    auto second = app->Workbooks().Add();
    // The most recently added workbook is active; closing it makes the remaining one active.
    EXPECT_EQ(app->ActiveWorkbook(), second);
    auto sheet = second->ActiveSheet();
    second->Close();
    EXPECT_EQ(app->Workbooks().Count(), 1);
    EXPECT_EQ(app->ActiveWorkbook(), first);
    // The closed workbook and everything in it refuse further calls.
    EXPECT_THROW(sheet->Cells(1, 1).Value = 1, excel::Error);
    EXPECT_THROW(second->SaveAs("/tmp/never.xls"), excel::Error);

    auto kept = app->ActiveSheet();
    // After Quit, the application and every workbook or sheet taken from it before throw.
    app->Quit();
    EXPECT_THROW(app->Workbooks(), excel::Error);
    EXPECT_THROW(app->Version(), excel::Error);
    EXPECT_THROW(kept->Cells(1, 1).Value = 1, excel::Error);
    EXPECT_THROW(first->ActiveSheet(), excel::Error);

    // Releasing the server ends its workbooks as well.
    auto other = excel::CreateObject("Excel.Application");
    auto orphan = NewSheet(other);
    // Resetting the only held application pointer also ends the sheet still held in orphan.
    other.reset();
    EXPECT_THROW(orphan->Cells(1, 1).Value = 1, excel::Error);
}

// An array fills the range from its top-left element, row index first; the range decides
// how much is taken.
TEST(RangeValue, ArraysSpreadOverTheRange) {
    auto app = excel::CreateObject("Excel.Application");
    auto sheet = NewSheet(app);
    excel::TextArray texts(3, 4);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) texts(r, c) = std::to_string(r * 10 + c);
    }
    texts(1, 1) = "x";
    sheet->Range("B2:D3").Value = "old";
    // texts is 3 by 4, and B2:C5 is 4 by 2, so only array columns 0 and 1 are written. That gives
    // B2=0, C2=1, B3=10, C3="x", B4=20, C4=21, while B5 and C5, past the array's rows, are
    // emptied. Each text is typed input, so "0" is stored as 0.0.
    sheet->Range(sheet->Cells(2, 2), sheet->Cells(5, 3)).Value = texts;  // 4 x 2 range, 3 x 4 array
    EXPECT_EQ(Variant(sheet->Cells(2, 2).Value), Variant(0.0));
    EXPECT_EQ(Variant(sheet->Cells(2, 3).Value), Variant(1.0));
    EXPECT_EQ(Variant(sheet->Cells(3, 3).Value), Variant(std::string("x")));
    EXPECT_EQ(Variant(sheet->Cells(4, 2).Value), Variant(20.0));
    EXPECT_EQ(Variant(sheet->Cells(5, 2).Value), Variant());                    // beyond the array's rows
    EXPECT_EQ(Variant(sheet->Cells(2, 4).Value), Variant(std::string("old")));  // beyond the range
    EXPECT_EQ(Variant(sheet->Cells(4, 4).Value), Variant());
    // The two cells of Range(cell, cell) may be given in any order.
    sheet->Range(sheet->Cells(9, 3), sheet->Cells(8, 2)).Value = "5";
    EXPECT_EQ(Variant(sheet->Range("B8").Value), Variant(5.0));
    EXPECT_EQ(Variant(sheet->Range("$C$9").Value), Variant(5.0));
}

// An array of values keeps its numbers as they are, even under the text format; its texts are
// typed input; an empty element empties its cell; a number that is not finite is refused.
TEST(RangeValue, ValueArraysKeepNumbersAndTypeTheirTexts) {
    auto app = excel::CreateObject("Excel.Application");
    auto sheet = NewSheet(app);
    sheet->Range("B1:B2").NumberFormatLocal = "@";
    sheet->Range("A1:C2").Value = "old";
    excel::ValueArray values(2, 3);
    values(0, 0) = 0.1 + 0.2;
    values(0, 1) = 7.0;
    values(0, 2) = std::string("12.5");
    values(1, 0) = std::string("x");
    // B is text-formatted and C is not, so the same "12.5" becomes 12.5 in C1 but stays text in
    // B2.
    values(1, 1) = std::string("12.5");
    sheet->Range("A1:C2").Value = values;
    EXPECT_EQ(Variant(sheet->Cells(1, 1).Value), Variant(0.1 + 0.2));
    EXPECT_EQ(Variant(sheet->Cells(1, 2).Value), Variant(7.0));
    EXPECT_EQ(Variant(sheet->Cells(1, 3).Value), Variant(12.5));
    EXPECT_EQ(Variant(sheet->Cells(2, 1).Value), Variant(std::string("x")));
    EXPECT_EQ(Variant(sheet->Cells(2, 2).Value), Variant(std::string("12.5")));
    // values(1,2) was never set, so C2 loses its "old" and is emptied.
    EXPECT_EQ(Variant(sheet->Cells(2, 3).Value), Variant());
    values(1, 2) = std::numeric_limits<double>::infinity();
    // One infinite element makes the whole assignment throw.
    EXPECT_THROW(sheet->Range("A1:C2").Value = values, excel::Error);
}

TEST(RangeMerge, KeepsTheTopLeftValueAndSwallowsOverlaps) {
    auto app = excel::CreateObject("Excel.Application");
    auto sheet = NewSheet(app);
    sheet->Range("A1:C1").Value = "v";
    // Merging A1:B1 keeps A1's value and empties B1; C1 lies outside and keeps its own.
    sheet->Range("A1:B1").MergeCells = true;
    EXPECT_EQ(Variant(sheet->Cells(1, 1).Value), Variant(std::string("v")));
    EXPECT_EQ(Variant(sheet->Cells(1, 2).Value), Variant());
    EXPECT_EQ(Variant(sheet->Cells(1, 3).Value), Variant(std::string("v")));
    // B1:C2 overlaps the A1:B1 merge, which is swallowed into one merge over their union A1:C2,
    // that is Area{0,0,1,2}.
    sheet->Range("B1:C2").Merge();
    EXPECT_EQ(sheet->Content().Merges().size(), 1u);
    EXPECT_EQ(sheet->Content().Merges()[0], (excel::detail::Area{0, 0, 1, 2}));
    sheet->Range("D4").Merge();  // one cell: nothing to merge
    EXPECT_EQ(sheet->Content().Merges().size(), 1u);
    // Unmerging through any cell of a merge, here C2, removes the whole merge.
    sheet->Range("C2").MergeCells = false;
    EXPECT_TRUE(sheet->Content().Merges().empty());
}

TEST(RangeAutoFilter, TakesTheCurrentRegionOfOneCell) {
    auto app = excel::CreateObject("Excel.Application");
    auto sheet = NewSheet(app);
    sheet->Cells(1, 1).Value = "header block";
    for (int c = 1; c <= 4; ++c) sheet->Cells(6, c).Value = "ch" + std::to_string(c);
    for (int r = 7; r <= 30; ++r) sheet->Range(sheet->Cells(r, 1), sheet->Cells(r, 4)).Value = "1";
    sheet->Cells(40, 1).Value = "apart";
    // From A7 the region spreads over touching non-empty cells: header row 6 and rows 7..30 in
    // A..D give Area{5,0,29,3}. A1 and A40 are cut off by empty rows.
    sheet->Cells(7, 1).AutoFilter(1);
    EXPECT_EQ(sheet->Content().AutoFilter(), (excel::detail::Area{5, 0, 29, 3}));
    // Diagonal neighbours belong to the region too.
    sheet->Cells(31, 5).Value = "2";
    sheet->Cells(7, 1).AutoFilter(1);
    EXPECT_EQ(sheet->Content().AutoFilter(), (excel::detail::Area{5, 0, 30, 4}));

    // Field 6 is past the five columns A..E of the region.
    EXPECT_THROW(sheet->Cells(7, 1).AutoFilter(6), excel::Error);
    EXPECT_THROW(sheet->Cells(20, 10).AutoFilter(1), excel::Error);  // nothing around
    sheet->Range("A6:B8").AutoFilter(2);                             // a range is taken as it stands
    EXPECT_EQ(sheet->Content().AutoFilter(), (excel::detail::Area{5, 0, 7, 1}));
}

TEST(RangeArguments, OutsideWhatTheMembersTakeThrows) {
    auto app = excel::CreateObject("Excel.Application");
    auto sheet = NewSheet(app);
    // Each address breaks the A1 form: empty, row 0, digits before letters, a column past XFD, a
    // row past 1048576, a missing or partial end, or a negative row.
    for (const char* address : {"", "A0", "1A", "XFE1", "A1048577", "A1:", "A:1", "A1:B", "A-1"}) {
        SCOPED_TRACE(address);
        EXPECT_THROW(sheet->Range(address), excel::Error);
    }
    EXPECT_THROW(sheet->Cells(0, 1), excel::Error);
    EXPECT_THROW(sheet->Columns("A1:B2"), excel::Error);
    EXPECT_THROW(sheet->Cells(1, 1).Font.Size = 0, excel::Error);
    EXPECT_THROW(sheet->Cells(1, 1).Interior.ColorIndex = 57, excel::Error);
    EXPECT_THROW(sheet->Cells(1, 1).Borders.LineStyle = 2, excel::Error);
    EXPECT_THROW(sheet->Cells(1, 1).HorizontalAlignment = 5, excel::Error);
    EXPECT_THROW(sheet->Cells(1, 1).NumberFormatLocal = "0.00", excel::Error);
    EXPECT_THROW(sheet->Columns(1).ColumnWidth = 256, excel::Error);
    EXPECT_THROW(sheet->Range("A1:B1").AddComment("two cells"), excel::Error);
    // Cells() with no arguments is the whole sheet; it takes formats, as RangeFormat shows, but a
    // value assigned to it throws.
    EXPECT_THROW(sheet->Cells().Value = "everywhere", excel::Error);
    EXPECT_THROW(sheet->Cells(1, 1).Value = std::string(32768, 'x'), excel::Error);
    sheet->Cells(1, 1).AddComment("first");
    // A cell holds at most one comment; clearing over a range containing it frees it, and Notes()
    // is keyed by the zero-based (row, column).
    EXPECT_THROW(sheet->Cells(1, 1).AddComment("second"), excel::Error);
    sheet->Range("A1:C3").ClearComments();
    sheet->Cells(1, 1).AddComment("second");
    EXPECT_EQ(sheet->Content().Notes().at({0, 0}), "second");
}

// Whole-sheet and whole-column formats reach the cells that exist and those made later.
TEST(RangeFormat, SheetAndColumnFormatsAreInherited) {
    auto app = excel::CreateObject("Excel.Application");
    auto sheet = NewSheet(app);
    sheet->Cells(3, 2).Value = "before";
    // The sheet font reaches B3, which already exists, and also cells that exist nowhere, such as
    // AD100 below.
    sheet->Cells().Font.Size = 10;
    sheet->Columns("B:C").NumberFormatLocal = "@";
    sheet->Cells(4, 2).Value = "12";  // made after: takes the column's text format
    sheet->Cells(4, 4).Value = "12";
    const auto& data = sheet->Content();
    // Looks for a stored cell in the 1-based row and falls back to the column's style when the row
    // or cell is absent; Rows() and cell.column are zero-based.
    const auto format = [&](int row, int column) {
        if (static_cast<size_t>(row) <= data.Rows().size()) {
            for (const auto& cell : data.Rows()[static_cast<size_t>(row - 1)]) {
                if (cell.column == column - 1) return data.Styles()[cell.style];
            }
        }
        return data.Styles()[data.ColumnStyle(column - 1)];
    };
    EXPECT_EQ(format(3, 2).fontSize, 10);
    EXPECT_TRUE(format(3, 2).textFormat);
    EXPECT_EQ(Variant(sheet->Cells(4, 2).Value), Variant(std::string("12")));
    // D lies outside B:C, so D4's "12" is typed as a number.
    EXPECT_EQ(Variant(sheet->Cells(4, 4).Value), Variant(12.0));
    EXPECT_EQ(format(100, 30).fontSize, 10);
    // AD100 takes its column style, which got the sheet's font size but not the B:C text format.
    EXPECT_FALSE(format(100, 30).textFormat);
}

}  // namespace
