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
    record.Data_MAX = 7;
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

FrameNews TakeNewerFrame(CAN_ReadDB& table, int16_t i) {
    const auto slot = static_cast<int16_t>(table.CAN29_ArrayNo(static_cast<int16_t>(table.ch_cover(i))));
    const double received = table.CAN29_ReceivedTime(slot);
    const bool first = table.CAN11_Started(i) == 0;
    if (!first && received <= table.LED_on_time(i)) return FrameNews::None;
    table.CAN11_Started(i) = 1;
    table.LED_on_time(i) = received;
    return first ? FrameNews::First : FrameNews::Newer;
}

void UpdateChannelStatistics(CAN_ReadDB& table, int16_t i, FrameNews news) {
    const double v = table.CAN11_Value(i);
    if (news == FrameNews::First) {
        table.CAN11_ValueMIN(i) = table.CAN11_ValueMAX(i) = table.CAN11_ValueAVG(i) = v;
        return;
    }
    if (table.CAN11_ValueMIN(i) > v)
        table.CAN11_ValueMIN(i) = v;
    else if (table.CAN11_ValueMAX(i) < v)
        table.CAN11_ValueMAX(i) = v;
    ++table.CAN11_ValueAVG_count(i);
    table.CAN11_ValueAVG(i) = mervic::qv_Average(table.CAN11_ValueAVG(i), v, table.CAN11_ValueAVG_count(i), 3);
}
