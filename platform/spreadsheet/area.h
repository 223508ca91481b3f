#pragma once
#include <cstdint>
#include <string_view>

namespace excel::detail {

// The largest sheet the object model holds (that of the newer workbook format).
inline constexpr int32_t kMaxRows = 1048576;
inline constexpr int32_t kMaxColumns = 16384;

// A rectangle of cells, 0-based and inclusive.
struct Area {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    int32_t Rows() const { return bottom - top + 1; }
    int32_t Columns() const { return right - left + 1; }
    int64_t CellCount() const { return int64_t{Rows()} * Columns(); }
    bool CoversAllRows() const { return top == 0 && bottom == kMaxRows - 1; }
    bool IsSingleCell() const { return top == bottom && left == right; }
    bool Contains(int32_t row, int32_t column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool Intersects(const Area& o) const {
        return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
    }
    friend bool operator==(const Area&, const Area&) = default;
};

// The smallest area holding both.
Area Union(const Area& a, const Area& b);

// A 1-based cell position as an area; throws excel::Error outside the sheet.
Area CellArea(int32_t row, int32_t column);

// An A1-style address: "H1", "H1:K1", "$A$7", whole columns "B:AY" or "C". Throws excel::Error.
Area ParseAddress(std::string_view address);

}  // namespace excel::detail
