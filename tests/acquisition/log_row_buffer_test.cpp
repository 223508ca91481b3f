#include "acquisition/log_row_buffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using excel::Variant;

Variant Cell(const LogRowBuffer& buffer, int row, int column) { return buffer.Values()(row, column); }

TEST(LogRowBuffer, ARowTakesTheTimeThenItsValues) {
    LogRowBuffer buffer;
    EXPECT_EQ(buffer.RowsInUse(), 0);
    const double values[] = {1.5, -2};
    buffer.SetRow(7, 300, values);
    EXPECT_EQ(Cell(buffer, 7, 0), Variant(300.0));
    EXPECT_EQ(Cell(buffer, 7, 1), Variant(1.5));
    EXPECT_EQ(Cell(buffer, 7, 2), Variant(-2.0));
    EXPECT_EQ(Cell(buffer, 7, 3), Variant());
    EXPECT_EQ(Cell(buffer, 6, 0), Variant());
    EXPECT_EQ(buffer.RowsInUse(), 8);

    // More values than channels: the buffer's last column takes the 50th.
    std::vector<double> all(51, 4.0);
    all[49] = 49;
    buffer.SetRow(20000, 1, all);
    EXPECT_EQ(Cell(buffer, 20000, 50), Variant(49.0));
    EXPECT_EQ(buffer.RowsInUse(), 20001);
    // A shorter row keeps the later cells of its row as they were.
    buffer.SetRow(20000, 2, values);
    EXPECT_EQ(Cell(buffer, 20000, 3), Variant(4.0));
    // Outside the buffer: ignored, never a crash.
    for (const int row : {-1, 20001}) buffer.SetRow(row, 1, values);
    EXPECT_EQ(buffer.RowsInUse(), 20001);
    EXPECT_EQ(buffer.Values().Rows(), LogRowBuffer::kRows);
    EXPECT_EQ(buffer.Values().Columns(), LogRowBuffer::kColumns);
}

// A cell holds what the value's text would store in a workbook cell: the number it reads as, or
// the text where it reads as no number.
TEST(LogRowBuffer, CellsHoldWhatTheValuesTextsStore) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        Variant cell;
    } cases[] = {
        {0.1 + 0.2, 0.3},
        {-1234567.5, -1234567.5},
        {1e15, 1e15},
        {-0.0, 0.0},
        {std::numeric_limits<double>::quiet_NaN(), std::string("NaN")},
        {kInf, std::string("Inf")},
        {-kInf, std::string("-Inf")},
    };
    LogRowBuffer buffer;
    for (const auto& c : cases) {
        const double value[] = {c.value};
        buffer.SetRow(0, c.value, value);
        EXPECT_EQ(Cell(buffer, 0, 0), c.cell) << c.value;
        EXPECT_EQ(Cell(buffer, 0, 1), c.cell) << c.value;
    }
    // A number after a text replaces it.
    const double number[] = {2.5};
    buffer.SetRow(0, 1, number);
    EXPECT_EQ(Cell(buffer, 0, 1), Variant(2.5));
}

TEST(LogRowBuffer, BlankingEmptiesEveryRow) {
    LogRowBuffer buffer;
    std::vector<double> values(50, 1.0);
    values[7] = std::numeric_limits<double>::quiet_NaN();
    for (int row = 0; row < 3; ++row) buffer.SetRow(row, row, values);
    buffer.Blank();
    EXPECT_EQ(buffer.RowsInUse(), 0);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column <= 50; ++column) EXPECT_EQ(Cell(buffer, row, column), Variant());
    buffer.SetRow(1, 30, values);
    EXPECT_EQ(buffer.RowsInUse(), 2);
    EXPECT_EQ(Cell(buffer, 0, 0), Variant());
    EXPECT_EQ(Cell(buffer, 1, 0), Variant(30.0));
    EXPECT_EQ(Cell(buffer, 1, 8), Variant(std::string("NaN")));
}

}  // namespace
