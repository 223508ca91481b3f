#include "acquisition/log_row_buffer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LogRowBuffer, CellsHoldValuesOrNothing) {
    LogRowBuffer buffer;
    EXPECT_EQ(buffer.RowsInUse(), 0);
    buffer.Set(0, 0, 30.0);
    buffer.Set(20000, 50, -0.25);
    buffer.Set(5, 3, 1e15);
    EXPECT_EQ(buffer.Text(0, 0), "30");
    EXPECT_EQ(buffer.Text(20000, 50), "-0.25");
    EXPECT_EQ(buffer.Text(5, 3), "1E+15");
    EXPECT_EQ(buffer.Text(5, 4), "");
    EXPECT_EQ(buffer.RowsInUse(), 20001);
    buffer.Set(5, 3, std::nullopt);
    EXPECT_FALSE(buffer.Get(5, 3));
    // Outside the buffer: ignored, read as empty, never a crash.
    for (auto [row, column] : {std::pair{-1, 0}, {20001, 0}, {0, 51}, {0, -1}}) {
        buffer.Set(row, column, 1.0);
        EXPECT_EQ(buffer.Text(row, column), "") << row << "," << column;
    }
}

TEST(LogRowBuffer, ARowTakesTheTimeThenItsValues) {
    LogRowBuffer buffer;
    buffer.Set(7, 3, 99.0);
    const double values[] = {1.5, -2};
    buffer.SetRow(7, 300, values);
    EXPECT_EQ(buffer.Get(7, 0), 300.0);
    EXPECT_EQ(buffer.Get(7, 1), 1.5);
    EXPECT_EQ(buffer.Get(7, 2), -2.0);
    EXPECT_EQ(buffer.Get(7, 3), 99.0);
    EXPECT_FALSE(buffer.Get(6, 0));
    EXPECT_EQ(buffer.RowsInUse(), 8);

    std::vector<double> all(51, 4.0);
    buffer.SetRow(20000, 1, all);
    EXPECT_EQ(buffer.Get(20000, 50), 4.0);
    EXPECT_EQ(buffer.RowsInUse(), 20001);
    for (const int row : {-1, 20001}) buffer.SetRow(row, 1, values);
    EXPECT_FALSE(buffer.Get(0, 0));
}

TEST(LogRowBuffer, BlankingEmptiesTheGivenCellsOnly) {
    LogRowBuffer buffer;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column <= 50; ++column) buffer.Set(row, column, row * 100 + column);
    buffer.Blank(1, 2);
    EXPECT_FALSE(buffer.Get(1, 2));
    EXPECT_FALSE(buffer.Get(0, 0));
    EXPECT_EQ(buffer.Get(1, 3), 103.0);
    EXPECT_EQ(buffer.Get(2, 0), 200.0);
    EXPECT_EQ(buffer.RowsInUse(), 3);
    buffer.Blank(-1, 50);
    EXPECT_EQ(buffer.Get(2, 0), 200.0);
    buffer.Blank();
    EXPECT_EQ(buffer.RowsInUse(), 0);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column <= 50; ++column) EXPECT_FALSE(buffer.Get(row, column));
}
