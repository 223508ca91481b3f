#include "acquisition/log_row_buffer.h"

#include <algorithm>
#include <cstddef>

#include "common/number_text.h"

void LogRowBuffer::SetRow(int row, double time, std::span<const double> values) {
    if (row < 0 || row > kLastRow) return;
    const auto set = [&](int column, double value) {
        // The number a value's text reads as costs little; the text is made only for the few
        // values that read as none.
        if (const auto number = common::NumberTextValue(value)) {
            values_(row, column) = *number;
        } else {
            values_(row, column) = common::NumberText(value);
        }
    };
    set(0, time);
    const int count = static_cast<int>(std::min(values.size(), static_cast<size_t>(kLastColumn)));
    for (int column = 1; column <= count; ++column) set(column, values[static_cast<size_t>(column - 1)]);
    rows_in_use_ = std::max(rows_in_use_, row + 1);
}

void LogRowBuffer::Blank() {
    values_.EmptyFirstRows(rows_in_use_);
    rows_in_use_ = 0;
}
