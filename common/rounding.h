#pragma once
#include <cstdint>
#include <optional>

namespace common {

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
double RoundHalfEven(double value);

// Half-even to a 32-bit integer; empty when the rounded value does not fit (or is not a number).
std::optional<int32_t> ToInt32HalfEven(double value);

// Half-even to a 32-bit integer, clamped to the 32-bit range (NaN gives 0).
int32_t ToInt32HalfEvenSaturated(double value);

// Rounds to k decimals: multiply by 10^k, half-even, divide by 10^k.
double RoundDecimalsHalfEven(double value, int decimals);

}  // namespace common
