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

// What the channel's identifier brought since the channel last showed a frame.
enum class FrameNews {
    None,   // nothing newer than the frame last shown
    First,  // the channel's first frame this session, whatever its receive time (0 included)
    Newer,  // a frame received after the one last shown
};

// Whether the channel's identifier has brought a frame to show; that frame then counts as shown
// (LED_on_time). The channel must be bound.
FrameNews TakeNewerFrame(CAN_ReadDB& table, int16_t i);

// Takes the channel's current value, which came with `news` (not None), into its minimum, maximum
// and running average. The channel's first frame starts them (whatever its value, 0 included);
// later values widen the range and count into the average, cut to three decimals as the
// companion library cuts.
void UpdateChannelStatistics(CAN_ReadDB& table, int16_t i, FrameNews news);
