#include "acquisition/log_row_buffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

LogRowBuffer::LogRowBuffer() : values_(static_cast<size_t>(kRows) * kColumns), filled_(values_.size(), 0) {}

bool LogRowBuffer::Inside(int row, int column) {
    return row >= 0 && row <= kLastRow && column >= 0 && column <= kLastColumn;
}

void LogRowBuffer::SetRow(int row, double time, std::span<const double> values) {
    if (!Inside(row, 0)) return;
    const size_t count = std::min(values.size(), static_cast<size_t>(kLastColumn));
    values_[Index(row, 0)] = time;
    std::copy_n(values.begin(), count, values_.begin() + static_cast<std::ptrdiff_t>(Index(row, 1)));
    std::memset(&filled_[Index(row, 0)], 1, count + 1);
    rows_in_use_ = std::max(rows_in_use_, row + 1);
}

std::optional<double> LogRowBuffer::Get(int row, int column) const {
    if (!Inside(row, column) || !filled_[Index(row, column)]) return std::nullopt;
    return values_[Index(row, column)];
}

void LogRowBuffer::Blank() {
    std::memset(filled_.data(), 0, Index(rows_in_use_, 0));
    rows_in_use_ = 0;
}
