#pragma once
#include <cstdint>

class CAN_ReadDB;
class ELM327_Info;

// The decode step of both acquisition ticks: every channel among 0..count-1 that is bound to a
// received identifier and enabled gets the value of its bit field in the latest frame of that
// identifier (CAN11_Value; the value before goes to CAN11_Value_old). Bound, enabled channels are
// decoded on every tick, whether a new frame came or not.
void DecodeBoundChannels(CAN_ReadDB& table, const ELM327_Info& device, int32_t count);

// True when channel i is bound to a received identifier and enabled.
bool ChannelDecoded(const CAN_ReadDB& table, const ELM327_Info& device, int16_t i);

// Takes the channel's current value into its minimum, maximum and running average. The session's
// first value of the channel starts them (whatever it is, 0 included); later values widen the
// range and count into the average, cut to three decimals as the companion library cuts.
void UpdateChannelStatistics(CAN_ReadDB& table, int16_t i);
