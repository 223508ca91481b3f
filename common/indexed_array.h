#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace common {

// A fixed array whose elements are read and assigned through a 16-bit index:
// `a(i)` reads, `a(i) = v` assigns. The index is not checked here: callers keep it
// in range (library assertions catch strays in test builds).
template <typename T, std::size_t N>
class IndexedArray {
public:
    T& operator()(std::int16_t i) { return values_[i]; }
    const T& operator()(std::int16_t i) const { return values_[i]; }

    std::span<T, N> Elements() { return values_; }
    std::span<const T, N> Elements() const { return values_; }

private:
    std::array<T, N> values_{};
};

// Sets elements 0 .. max (inclusive, in index order) to value; a negative max sets nothing.
template <typename T>
void FillThrough(std::int32_t max, const T& value, std::span<T> array) {
    for (std::int32_t i = 0; i <= max; ++i) array[i] = value;
}

}  // namespace common
