#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace excel::detail {

// A growing little-endian byte buffer: the bodies of records and whole streams.
class ByteBuffer {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) { Append(&v, 2); }
    void U32(uint32_t v) { Append(&v, 4); }
    void F64(double v) { Append(&v, 8); }
    void Zeros(size_t count) { bytes_.resize(bytes_.size() + count); }
    void Append(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void Append(const ByteBuffer& other) { Append(other.Data(), other.Size()); }
    void PutU16At(size_t offset, uint16_t v) { std::memcpy(&bytes_[offset], &v, 2); }
    void PutU32At(size_t offset, uint32_t v) { std::memcpy(&bytes_[offset], &v, 4); }

    size_t Size() const { return bytes_.size(); }
    const uint8_t* Data() const { return bytes_.data(); }
    void Reserve(size_t size) { bytes_.reserve(size); }
    void Clear() { bytes_.clear(); }

private:
    std::vector<uint8_t> bytes_;
};

static_assert(std::endian::native == std::endian::little, "the writers lay out little-endian files");

}  // namespace excel::detail
