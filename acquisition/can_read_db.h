#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "acquisition/channel_statistics.h"
#include "common/indexed_array.h"
#include "settings/elm327_info.h"

// The received-frame table of one receive session: a sorted index of the
// (identifier, extended flag) pairs received so far, one data slot per pair for
// its latest frame and the one before, and the per-channel results of the ticks.
// Positions are places in the sorted index; a slot is given to a pair when it is
// first received and never moves.
class CAN_ReadDB {
public:
    static constexpr int kPositionCount = 4001;
    static constexpr int kChannelCount = ELM327_Info::kChannelCount;
    template <typename T>
    using PositionArray = common::IndexedArray<T, kPositionCount>;
    template <typename T>
    using ChannelArray = common::IndexedArray<T, kChannelCount>;

    // Starts out reset (Param_ALL_Clear).
    CAN_ReadDB();
    CAN_ReadDB(const CAN_ReadDB&) = delete;
    CAN_ReadDB& operator=(const CAN_ReadDB&) = delete;

    std::int32_t CAN29_Received_ID_Counter{};      // pairs in the index = next free slot
    std::int32_t CAN29_Received_ID_Counter_MAX{};  // full while the counter is above it
    std::int32_t t_ch_MAX{};
    std::int32_t ch_covert_settled{};  // channel bindings since the reset

    // The session reset: empty index, no bindings, statistics cleared.
    void Param_ALL_Clear();

    // Set elements 0 .. max to zero; a negative max sets nothing.
    static void Arayy_ALL_Clear_zero_long(std::int16_t max, std::span<std::int32_t> array);
    static void Arayy_ALL_Clear_zero_byte(std::int16_t max, std::span<std::uint8_t> array);
    static void Arayy_ALL_Clear_zero_double(std::int16_t max, std::span<double> array);

    // Inserts a pair that is not in the index at its sorted place, gives it the next
    // slot, keeps bound channels on their moved entries and binds the shown channels
    // (below device.t_ViewCh) that wait for it. Answers the position, or 0 with
    // nothing changed when the index is full. A pair already held is left where it
    // is and its position answered.
    std::int32_t CAN29_Received_ID_Insert(const ELM327_Info& device, std::int32_t identifier, std::uint8_t extended);

    // Position of the pair in the index, or -1.
    std::int32_t CAN29_Received_ID_Search(std::int32_t identifier, std::uint8_t extended) const;
    bool CAN29_Received_ID_Full() const;

    // Filing of one received frame, in two steps because the session turns the
    // device time into the receive time only for frames that are filed:
    // the position of the pair, inserting it when new; -1 when it is new and the
    // index is full (the frame is then passed over) ...
    std::int32_t CAN29_Received_ID_Place(const ELM327_Info& device, std::int32_t identifier, std::uint8_t extended);
    // ... then the frame into the slot of that position: the previous bytes and
    // receive time move to the `_old` members. All eight bytes are taken whatever
    // the length.
    void CAN29_Frame_Write(std::int32_t position, std::uint8_t length, std::span<const std::uint8_t, 8> data,
                           double receivedTime, double readTime);
    // The eight data bytes of the latest frame in a slot.
    std::array<std::uint8_t, 8> CAN29_Data(std::int16_t slot) const;

    // By position:
    PositionArray<std::int32_t> CAN29_Received_ID;
    PositionArray<std::uint8_t> CAN29_ExtendFlag;
    PositionArray<std::int32_t> CAN29_ArrayNo;  // slot of the pair
    // By slot:
    PositionArray<std::uint8_t> CAN29_Received;  // 2 while a frame is written, then 1
    PositionArray<double> CAN29_ReceivedTime;    // ms since the session's first frame
    PositionArray<double> CAN29_ReceivedTime_old;
    PositionArray<std::uint8_t> CAN29_ReceivedTime_writting;  // 1 while the times are updated
    PositionArray<double> CAN29_ReadTime_old;                 // host time of the filing
    PositionArray<std::uint8_t> CAN29_DLC;
    PositionArray<std::uint8_t> CAN29_Data1, CAN29_Data2, CAN29_Data3, CAN29_Data4;
    PositionArray<std::uint8_t> CAN29_Data5, CAN29_Data6, CAN29_Data7, CAN29_Data8;
    PositionArray<std::uint8_t> CAN29_Data1_old, CAN29_Data2_old, CAN29_Data3_old, CAN29_Data4_old;
    PositionArray<std::uint8_t> CAN29_Data5_old, CAN29_Data6_old, CAN29_Data7_old, CAN29_Data8_old;

    // By channel:
    ChannelArray<std::int32_t> ch_cover;    // position of the bound pair, valid while ch_Receive is 1
    ChannelArray<std::int32_t> ch_Receive;  // 1 once bound
    ChannelArray<double> CAN11_Value;
    ChannelArray<double> CAN11_Value_old;
    ChannelArray<ChannelStatistics> CAN11_Statistics;
    // The statistics as the ticks' callers read them.
    double CAN11_ValueMAX(std::int32_t i) const { return CAN11_Statistics(i).Maximum(); }
    double CAN11_ValueMIN(std::int32_t i) const { return CAN11_Statistics(i).Minimum(); }
    double CAN11_ValueAVG(std::int32_t i) const { return CAN11_Statistics(i).ShownAverage(); }
    std::int32_t CAN11_ValueAVG_count(std::int32_t i) const { return CAN11_Statistics(i).Count(); }
    ChannelArray<double> LED_on_time;  // receive time of the frame last shown
    // 1 once the channel showed its first frame this session. Before it any receive time is new,
    // 0 included (the session's first frame has it).
    ChannelArray<std::uint8_t> CAN11_Started;

private:
    using ByteArray = PositionArray<std::uint8_t> CAN_ReadDB::*;
    static const std::array<ByteArray, 8> kData;
    static const std::array<ByteArray, 8> kDataOld;

    std::int32_t LowerBound(std::int32_t identifier, std::uint8_t extended) const;
    void ShiftUp(std::int32_t position);
    void Bind(const ELM327_Info& device, std::int32_t identifier, std::uint8_t extended, std::int32_t position);
};
