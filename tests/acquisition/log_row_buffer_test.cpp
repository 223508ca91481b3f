#include "acquisition/log_row_buffer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LogRowBuffer, ARowTakesTheTimeThenItsValues) {
    LogRowBuffer buffer;
    EXPECT_EQ(buffer.RowsInUse(), 0);
    const double values[] = {1.5, -2};
    buffer.SetRow(7, 300, values);
    EXPECT_EQ(buffer.Get(7, 0), 300.0);
    EXPECT_EQ(buffer.Get(7, 1), 1.5);
    EXPECT_EQ(buffer.Get(7, 2), -2.0);
    EXPECT_FALSE(buffer.Get(7, 3));
    EXPECT_FALSE(buffer.Get(6, 0));
    EXPECT_EQ(buffer.RowsInUse(), 8);

    // More values than channels: the buffer's last column takes the 50th.
    std::vector<double> all(51, 4.0);
    all[49] = 49;
    buffer.SetRow(20000, 1, all);
    EXPECT_EQ(buffer.Get(20000, 50), 49.0);
    EXPECT_EQ(buffer.RowsInUse(), 20001);
    // A shorter row keeps the later cells of its row as they were.
    buffer.SetRow(20000, 2, values);
    EXPECT_EQ(buffer.Get(20000, 3), 4.0);
    // Outside the buffer: ignored, read as empty, never a crash.
    for (const int row : {-1, 20001}) buffer.SetRow(row, 1, values);
    for (auto [row, column] : {std::pair{-1, 0}, {20001, 0}, {0, 51}, {0, -1}})
        EXPECT_FALSE(buffer.Get(row, column)) << row << "," << column;
}

TEST(LogRowBuffer, BlankingEmptiesEveryRow) {
    LogRowBuffer buffer;
    const std::vector<double> values(50, 1.0);
    for (int row = 0; row < 3; ++row) buffer.SetRow(row, row, values);
    buffer.Blank();
    EXPECT_EQ(buffer.RowsInUse(), 0);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column <= 50; ++column) EXPECT_FALSE(buffer.Get(row, column));
    buffer.SetRow(1, 30, values);
    EXPECT_EQ(buffer.RowsInUse(), 2);
    EXPECT_FALSE(buffer.Get(0, 0));
    EXPECT_EQ(buffer.Get(1, 0), 30.0);
}
