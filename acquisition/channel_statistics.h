#pragma once
#include <cstdint>

class CAN_ReadDB;

// Takes the channel's current value, which came with a frame to show, into its minimum, maximum
// and mean. The first value of the session starts them (0 included); later ones widen the range
// and count into the mean, which is kept in full and shown (CAN11_ValueAVG) cut to three decimals
// as the companion library cuts. A value that is not a finite number counts into none of them.
// Answers whether the statistics hold a value to show.
bool UpdateChannelStatistics(CAN_ReadDB& table, int16_t i);
