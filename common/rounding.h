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

// Cuts toward zero to three decimals as the companion library cuts its average: the value times
// 1000, its whole part, divided by 1000 (so 0.013, which no double holds exactly, stays 0.013).
// Where the product rounds up to the next whole number, one thousandth less: a cut never goes away
// from zero. From 2^53 on a double is whole and stays as it is (its thousandths would not fit a
// 64-bit integer either); NaN and the infinities stay.
double CutToThousandths(double value);

}  // namespace common
