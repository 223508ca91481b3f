/*
 * A growable byte buffer that appends each field as a raw memory copy, relying on the
 * little-endian host asserted at its end. It can overwrite earlier bytes in place for sizes known
 * only later. It is move-only, through its unique_ptr storage.
 */
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace excel::detail {

// A growing little-endian byte buffer: the bodies of records and whole streams. Appending a
// field is a copy of its bytes, as a full log appends millions of them.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(ByteBuffer&&) noexcept = default;
    ByteBuffer& operator=(ByteBuffer&&) noexcept = default;

    void U8(uint8_t v) { Append(&v, 1); }
    void U16(uint16_t v) { Append(&v, 2); }
    void U32(uint32_t v) { Append(&v, 4); }
    void F64(double v) { Append(&v, 8); }
    void Zeros(size_t count) { std::memset(Extend(count), 0, count); }
    void Append(const void* data, size_t size) {
        if (size > 0) std::memcpy(Extend(size), data, size);
    }
    void Append(const ByteBuffer& other) { Append(other.Data(), other.Size()); }
    // Writes without bounds checks: offset plus the field's width must lie within bytes already
    // appended.
    void PutU16At(size_t offset, uint16_t v) { std::memcpy(bytes_.get() + offset, &v, 2); }
    void PutU32At(size_t offset, uint32_t v) { std::memcpy(bytes_.get() + offset, &v, 4); }

    size_t Size() const { return size_; }
    const uint8_t* Data() const { return bytes_.get(); }
    void Reserve(size_t capacity) {
        if (capacity > capacity_) Reallocate(capacity);
    }

private:
    uint8_t* Extend(size_t count) {
        // Grows to at least double plus 256, so a run of small appends copies in amortized
        // constant time. The first 2-byte append allocates 256 bytes.
        if (size_ + count > capacity_) Reallocate(std::max(size_ + count, 2 * capacity_ + 256));
        uint8_t* end = bytes_.get() + size_;
        size_ += count;
        return end;
    }
    void Reallocate(size_t capacity) {
        // The new bytes are left uninitialized. Those past size_ hold no value until something is
        // appended over them.
        auto bytes = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

static_assert(std::endian::native == std::endian::little, "the writers lay out little-endian files");

}  // namespace excel::detail
