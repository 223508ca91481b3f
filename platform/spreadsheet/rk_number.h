#pragma once
#include <cstdint>
#include <optional>

namespace excel::detail::biff {

// The 32-bit RK form of a number, as the RK and MULRK records carry it: a 30-bit signed integer
// or the top 30 bits of a double, either optionally stored multiplied by 100. Given only when the
// reader's value (the integer, or the double, divided by 100 when so marked) is the number bit for
// bit; a negative zero and the non-finite numbers always take a full NUMBER record.
std::optional<uint32_t> RkNumber(double value);

}  // namespace excel::detail::biff
