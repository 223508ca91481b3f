/*
 * Decodes channel values from the frame table and decides whether a channel has a new frame to
 * show. Both steps reach a channel's data through ch_cover, which gives the position, then
 * CAN29_ArrayNo, which gives the slot. Decoding fills one MakeValue_Param record from the latest
 * frame and the channel's settings and passes it to mervic::MakeValue.
 */
#include "acquisition/channel_decoding.h"

#include <algorithm>

#include "acquisition/can_read_db.h"
#include "settings/elm327_info.h"
#include "valuelib/binding/mervic_binding.h"

bool ChannelDecoded(const CAN_ReadDB& table, const ELM327_Info& device, int16_t i) {
    return table.ch_Receive(i) == 1 && device.ch_Enable(i) == 1;
}

void DecodeBoundChannels(CAN_ReadDB& table, const ELM327_Info& device, int32_t count) {
    MakeValue_Param record{};
    // One record is reused for all channels; each decoded channel sets every field again except
    // Data_MAX.
    record.Data_MAX = 7;
    // The count is capped at the channel array size; a count of 0 or less decodes nothing.
    const int32_t channels = std::min<int32_t>(count, CAN_ReadDB::kChannelCount);
    for (int16_t i = 0; i < channels; ++i) {
        if (!ChannelDecoded(table, device, i)) continue;
        const auto slot = static_cast<int16_t>(table.CAN29_ArrayNo(static_cast<int16_t>(table.ch_cover(i))));
        const auto data = table.CAN29_Data(slot);
        std::copy(data.begin(), data.end(), record.Data);
        record.DLC = table.CAN29_DLC(slot);
        record.StartByte = device.ch_StartByte(i);
        record.StartBit = device.ch_StartBit(i);
        record.DataLength = device.ch_DataLength(i);
        record.multiply = device.ch_multiply(i);
        record.addition = device.ch_addition(i);
        record.Conversion = device.ch_Conversion(i);
        record.round_On = device.ch_round_On(i);
        record.round_value = device.ch_round_value(i);
        table.CAN11_Value_old(i) = table.CAN11_Value(i);
        table.CAN11_Value(i) = mervic::MakeValue(record);
    }
}

bool TakeNewerFrame(CAN_ReadDB& table, int16_t i) {
    const auto slot = static_cast<int16_t>(table.CAN29_ArrayNo(static_cast<int16_t>(table.ch_cover(i))));
    const double received = table.CAN29_ReceivedTime(slot);
    // Before the channel has started, any receive time passes, 0 included; afterwards only a
    // strictly later one does. Example: last shown at 150, slot still at 150, so the answer is
    // false.
    if (table.CAN11_Started(i) == 1 && received <= table.LED_on_time(i)) return false;
    table.CAN11_Started(i) = 1;
    table.LED_on_time(i) = received;
    return true;
}
