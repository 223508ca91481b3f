#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>

namespace common {

// How an IndexedArray treats an index outside 0 .. N - 1.
//
// UncheckedIndex: callers keep the index in range; the library assertions the build enables catch
// a stray one.
struct UncheckedIndex {
    static std::size_t Slot(std::int32_t index, std::size_t) { return static_cast<std::size_t>(index); }
};

// ThrowingIndex: an index outside is a caller error and throws std::out_of_range instead of
// touching memory that is not the array's.
struct ThrowingIndex {
    static std::size_t Slot(std::int32_t index, std::size_t size) {
        if (index < 0 || static_cast<std::size_t>(index) >= size) throw std::out_of_range("array index out of range");
        return static_cast<std::size_t>(index);
    }
};

// A fixed array whose elements are read and assigned through an index: `a(i)` reads, `a(i) = v`
// assigns.
template <typename T, std::size_t N, typename IndexCheck = UncheckedIndex>
class IndexedArray {
public:
    T& operator()(std::int32_t i) { return values_[IndexCheck::Slot(i, N)]; }
    const T& operator()(std::int32_t i) const { return values_[IndexCheck::Slot(i, N)]; }

    std::span<T, N> Elements() { return values_; }
    std::span<const T, N> Elements() const { return values_; }

    // Sets every element to one value.
    void Fill(const T& value) { values_.fill(value); }

private:
    std::array<T, N> values_{};
};

// Sets elements 0 .. max (inclusive, in index order) to value; a negative max sets nothing.
template <typename T>
void FillThrough(std::int32_t max, const T& value, std::span<T> array) {
    for (std::size_t i = 0; std::cmp_less_equal(i, max); ++i) array[i] = value;
}

}  // namespace common
