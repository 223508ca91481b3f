#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace scope {

// A fixed array of the model reached by a 32-bit index: member(i) reads and member(i) = v writes.
// Callers keep within 0 .. Size - 1; an index outside is a caller error and throws std::out_of_range
// instead of touching memory that is not the member's.
template <typename T, int32_t Size>
class IndexedMember {
public:
    static constexpr int32_t kSize = Size;

    T& operator()(int32_t index) { return items_[Slot(index)]; }
    const T& operator()(int32_t index) const { return items_[Slot(index)]; }

    // Sets every element to one value.
    void Fill(T value) { items_.fill(value); }

private:
    static std::size_t Slot(int32_t index) {
        if (index < 0 || index >= Size) throw std::out_of_range("oscilloscope member index out of range");
        return static_cast<std::size_t>(index);
    }

    std::array<T, Size> items_{};
};

}  // namespace scope
