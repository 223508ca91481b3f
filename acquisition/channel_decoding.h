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

// Whether the channel's identifier brought a frame to show: the channel's first frame this
// session, whatever its receive time (0 included), or one received after the frame it last
// showed. That frame then counts as shown (LED_on_time). The channel must be bound.
bool TakeNewerFrame(CAN_ReadDB& table, int16_t i);
