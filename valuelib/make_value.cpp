#include <array>
#include <cmath>
#include <cstdint>

#include "valuelib/mervic.h"

namespace {

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool IsValid(const MakeValue_Param& p) {
    return InRange(p.StartBit, 1, 8) && InRange(p.StartByte, 1, 8) && InRange(p.DataLength, 1, 64) &&
           InRange(p.DLC, 1, 8) && p.DLC >= p.StartByte;
}

// Lowers the record's length to the bits left between the start bit and the frame's end.
int ClampLength(MakeValue_Param& p) {
    const int32_t available = (p.DLC - p.StartByte) * 8 + 9 - p.StartBit;
    if (p.DataLength > available) p.DataLength = available;
    return p.DataLength;
}

struct ByteSpan {
    int bytes;  // bytes to read from the start byte on
    int shift;  // bits to drop below the field's last bit
};

ByteSpan SpanOf(int start_bit, int length) {
    const int last_bit = start_bit + length - 1;
    if (last_bit <= 8) return {1, 8 - last_bit};
    const int after_start_byte = length - (9 - start_bit);
    const int whole = after_start_byte / 8 + 1;
    const int rest = after_start_byte % 8;
    return rest > 0 ? ByteSpan{whole + 1, 8 - rest} : ByteSpan{whole, 0};
}

// Big-endian: the first byte read ends up most significant. Arithmetic wraps modulo 2^64 like
// the signed accumulator it stands for; the mask removes whatever lies above the field.
uint64_t Accumulate(const MakeValue_Param& p, int bytes) {
    uint64_t accumulator = 0;
    int read = 0;
    for (int i = p.StartByte - 1; read < bytes && i <= p.Data_MAX; ++i, ++read)
        accumulator = accumulator * 256 + static_cast<uint64_t>(static_cast<int64_t>(p.Data[i]));
    return accumulator;
}

uint64_t LowBitsMask(int length) { return length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1; }

int64_t ApplySign(uint64_t field, int length, int32_t conversion) {
    const uint64_t mask = LowBitsMask(length);
    const bool sign_set = (field >> (length - 1)) & 1;
    if (conversion == 2 && sign_set) return static_cast<int64_t>(0 - ((0 - field) & mask));
    if (conversion == 1) {
        const uint64_t magnitude = field & (mask >> 1);
        return sign_set ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    }
    return static_cast<int64_t>(field);
}

// 10^0 .. 10^22, all exact in a double.
constexpr std::array<double, 23> kExactPowersOfTen = [] {
    std::array<double, 23> powers{};
    double power = 1.0;
    for (double& p : powers) {
        p = power;
        power *= 10.0;
    }
    return powers;
}();

// The usual digits come from the table (negative powers as correctly rounded quotients), which
// spares the tick two calls of pow per channel.
double PowerOfTen(int64_t exponent) {
    const int64_t size = kExactPowersOfTen.size();
    if (exponent >= 0 && exponent < size) return kExactPowersOfTen[static_cast<std::size_t>(exponent)];
    if (exponent < 0 && -exponent < size) return 1.0 / kExactPowersOfTen[static_cast<std::size_t>(-exponent)];
    return std::pow(10.0, static_cast<double>(exponent));
}

// Halves go away from zero. The rounded count is held in a double, so large digits cannot
// overflow; a digit whose powers of ten are zero or infinite leaves the value as it is.
double RoundToDigit(double value, int32_t digit) {
    const double scale = PowerOfTen(int64_t{digit} - 1);
    const double unscale = PowerOfTen(1 - int64_t{digit});
    const double scaled = value * scale;
    const auto usable = [](double x) { return std::isfinite(x) && x != 0.0; };
    if (!usable(scale) || !usable(unscale) || !usable(scaled)) return value;
    // Adding +0.0 turns a rounded -0 into 0, as a whole-number count has no sign of zero.
    return (std::round(scaled) + 0.0) * unscale;
}

}  // namespace

extern "C" double MakeValue(MakeValue_Param* param) {
    if (param == nullptr || !IsValid(*param)) return 0.0;
    MakeValue_Param& p = *param;
    const int length = ClampLength(p);
    const ByteSpan span = SpanOf(p.StartBit, length);
    uint64_t field = Accumulate(p, span.bytes);
    if (span.shift > 0) field >>= span.shift;
    field &= LowBitsMask(length);
    const double value = static_cast<double>(ApplySign(field, length, p.Conversion)) * p.multiply + p.addition;
    return p.round_On == 1 ? RoundToDigit(value, p.round_value) : value;
}
