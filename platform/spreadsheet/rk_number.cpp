#include "platform/spreadsheet/rk_number.h"

#include <bit>
#include <cmath>

namespace excel::detail::biff {
namespace {

constexpr uint32_t kTimes100 = 1;
constexpr uint32_t kInteger = 2;
constexpr double kLowestInteger = -(1 << 29);
constexpr double kHighestInteger = (1 << 29) - 1;
constexpr uint64_t kDroppedDoubleBits = (uint64_t{1} << 34) - 1;

std::optional<uint32_t> IntegerForm(double stored, uint32_t flags) {
    if (!(stored >= kLowestInteger && stored <= kHighestInteger) || stored != std::trunc(stored)) return std::nullopt;
    return static_cast<uint32_t>(static_cast<int32_t>(stored)) << 2 | kInteger | flags;
}

std::optional<uint32_t> DoubleForm(double stored, uint32_t flags) {
    const auto bits = std::bit_cast<uint64_t>(stored);
    if (bits & kDroppedDoubleBits) return std::nullopt;
    return static_cast<uint32_t>(bits >> 32) | flags;
}

}  // namespace

std::optional<uint32_t> RkNumber(double value) {
    if (!std::isfinite(value) || (value == 0 && std::signbit(value))) return std::nullopt;
    if (const auto rk = IntegerForm(value, 0)) return rk;
    if (const auto rk = DoubleForm(value, 0)) return rk;
    // The reader divides by 100: a value with two decimals comes back only if that division
    // lands on it exactly, which the product itself may miss by a bit (0.07 * 100 is not 7).
    for (const double hundredfold : {std::nearbyint(value * 100), value * 100}) {
        if (hundredfold / 100 != value) continue;
        if (const auto rk = IntegerForm(hundredfold, kTimes100)) return rk;
        if (const auto rk = DoubleForm(hundredfold, kTimes100)) return rk;
    }
    return std::nullopt;
}

}  // namespace excel::detail::biff
