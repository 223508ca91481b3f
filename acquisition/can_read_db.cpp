/*
 * Keeps the received-frame table: a sorted index of (identifier, extended) pairs, searched by
 * binary search, whose entries point to data slots handed out in arrival order. Filing a frame
 * first calls Place, which searches or inserts at the lower bound, then Frame_Write into the slot,
 * which moves the previous bytes and time to the _old arrays. An insert shifts the index arrays up
 * and moves channel bindings with their entries. Bind attaches each waiting channel when its pair
 * first arrives, and Param_ALL_Clear empties everything for a new session.
 */
#include "acquisition/can_read_db.h"

#include <algorithm>

namespace {

// The highest valid index of the position and channel arrays, passed as the inclusive max of the
// clear helpers.
constexpr std::int16_t kLastPosition = CAN_ReadDB::kPositionCount - 1;
constexpr std::int16_t kLastChannel = CAN_ReadDB::kChannelCount - 1;

// Index order: identifier as a signed number, then extended flag 0 before 1.
bool PairLess(std::int32_t id1, std::uint8_t ext1, std::int32_t id2, std::uint8_t ext2) {
    // Example: (0x100, 1) sorts after (0x100, 0) and before (0x101, 0); a negative identifier
    // sorts before every positive one.
    return id1 < id2 || (id1 == id2 && ext1 < ext2);
}

}  // namespace

// Member pointers let the eight data byte arrays be cleared, copied and read in one loop, in byte
// order Data1 to Data8.
const std::array<CAN_ReadDB::ByteArray, 8> CAN_ReadDB::kData = {
    &CAN_ReadDB::CAN29_Data1, &CAN_ReadDB::CAN29_Data2, &CAN_ReadDB::CAN29_Data3, &CAN_ReadDB::CAN29_Data4,
    &CAN_ReadDB::CAN29_Data5, &CAN_ReadDB::CAN29_Data6, &CAN_ReadDB::CAN29_Data7, &CAN_ReadDB::CAN29_Data8};
const std::array<CAN_ReadDB::ByteArray, 8> CAN_ReadDB::kDataOld = {
    &CAN_ReadDB::CAN29_Data1_old, &CAN_ReadDB::CAN29_Data2_old, &CAN_ReadDB::CAN29_Data3_old,
    &CAN_ReadDB::CAN29_Data4_old, &CAN_ReadDB::CAN29_Data5_old, &CAN_ReadDB::CAN29_Data6_old,
    &CAN_ReadDB::CAN29_Data7_old, &CAN_ReadDB::CAN29_Data8_old};

CAN_ReadDB::CAN_ReadDB() { Param_ALL_Clear(); }

void CAN_ReadDB::Param_ALL_Clear() {
    CAN29_Received_ID_Counter = 0;
    // With the maximum at the last position the index takes 4001 pairs before Full: the counter
    // reaching 4001 is both above 4000 and at the array bound.
    CAN29_Received_ID_Counter_MAX = kLastPosition;
    t_ch_MAX = kLastChannel;
    ch_covert_settled = 0;

    // Every position array is cleared up to and including kLastPosition, every channel array up to
    // kLastChannel.
    Arayy_ALL_Clear_zero_byte(kLastPosition, CAN29_Received.Elements());
    Arayy_ALL_Clear_zero_long(kLastPosition, CAN29_Received_ID.Elements());
    Arayy_ALL_Clear_zero_byte(kLastPosition, CAN29_ExtendFlag.Elements());
    Arayy_ALL_Clear_zero_long(kLastPosition, CAN29_ArrayNo.Elements());
    Arayy_ALL_Clear_zero_double(kLastPosition, CAN29_ReceivedTime.Elements());
    Arayy_ALL_Clear_zero_double(kLastPosition, CAN29_ReceivedTime_old.Elements());
    Arayy_ALL_Clear_zero_byte(kLastPosition, CAN29_ReceivedTime_writting.Elements());
    Arayy_ALL_Clear_zero_double(kLastPosition, CAN29_ReadTime_old.Elements());
    Arayy_ALL_Clear_zero_byte(kLastPosition, CAN29_DLC.Elements());
    for (ByteArray bytes : kData) Arayy_ALL_Clear_zero_byte(kLastPosition, (this->*bytes).Elements());
    for (ByteArray bytes : kDataOld) Arayy_ALL_Clear_zero_byte(kLastPosition, (this->*bytes).Elements());

    Arayy_ALL_Clear_zero_long(kLastChannel, ch_cover.Elements());
    Arayy_ALL_Clear_zero_long(kLastChannel, ch_Receive.Elements());
    Arayy_ALL_Clear_zero_double(kLastChannel, CAN11_Value.Elements());
    Arayy_ALL_Clear_zero_double(kLastChannel, CAN11_Value_old.Elements());
    // Each channel's statistics become a default-made object, so the first value of the new
    // session starts its range again.
    common::FillThrough<ChannelStatistics>(kLastChannel, {}, CAN11_Statistics.Elements());
    Arayy_ALL_Clear_zero_double(kLastChannel, LED_on_time.Elements());
    Arayy_ALL_Clear_zero_byte(kLastChannel, CAN11_Started.Elements());
}

void CAN_ReadDB::Arayy_ALL_Clear_zero_long(std::int16_t max, std::span<std::int32_t> array) {
    common::FillThrough<std::int32_t>(max, 0, array);
}

void CAN_ReadDB::Arayy_ALL_Clear_zero_byte(std::int16_t max, std::span<std::uint8_t> array) {
    common::FillThrough<std::uint8_t>(max, 0, array);
}

void CAN_ReadDB::Arayy_ALL_Clear_zero_double(std::int16_t max, std::span<double> array) {
    common::FillThrough(max, 0.0, array);
}

bool CAN_ReadDB::CAN29_Received_ID_Full() const {
    // The array bound guards against a raised maximum.
    return CAN29_Received_ID_Counter > CAN29_Received_ID_Counter_MAX || CAN29_Received_ID_Counter >= kPositionCount;
}

std::int32_t CAN_ReadDB::LowerBound(std::int32_t identifier, std::uint8_t extended) const {
    // Searches [0, counter) for the first position whose pair is not less than the one sought, and
    // answers counter when all are less. Example: index (5,0),(9,0) and (7,0) sought: mid 1 holds
    // (9,0), not less, so high becomes 1; mid 0 holds (5,0), less, so low becomes 1; the answer is
    // 1.
    std::int32_t low = 0;
    std::int32_t high = CAN29_Received_ID_Counter;
    while (low < high) {
        const std::int32_t mid = low + (high - low) / 2;
        if (PairLess(CAN29_Received_ID(mid), CAN29_ExtendFlag(mid), identifier, extended))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

std::int32_t CAN_ReadDB::CAN29_Received_ID_Search(std::int32_t identifier, std::uint8_t extended) const {
    const std::int32_t p = LowerBound(identifier, extended);
    // Found only when the lower bound lands on the exact pair.
    const bool held =
        p < CAN29_Received_ID_Counter && CAN29_Received_ID(p) == identifier && CAN29_ExtendFlag(p) == extended;
    return held ? p : -1;
}

std::int32_t CAN_ReadDB::CAN29_Received_ID_Insert(const ELM327_Info& device, std::int32_t identifier,
                                                  std::uint8_t extended) {
    const std::int32_t p = LowerBound(identifier, extended);
    // A held pair is answered before the full check, so a full index still finds its existing
    // pairs.
    if (p < CAN29_Received_ID_Counter && CAN29_Received_ID(p) == identifier && CAN29_ExtendFlag(p) == extended)
        return p;
    // Place checks Full before it calls here, so its callers get -1 rather than this 0.
    if (CAN29_Received_ID_Full()) return 0;

    // Shifting frees position p. The new pair's slot is the current count, the next unused slot,
    // so slots already given never move.
    ShiftUp(p);
    CAN29_Received_ID(p) = identifier;
    CAN29_ExtendFlag(p) = extended;
    CAN29_ArrayNo(p) = CAN29_Received_ID_Counter;
    Bind(device, identifier, extended, p);
    // Raised last because ShiftUp and the slot number both use the count from before the insert.
    ++CAN29_Received_ID_Counter;
    return p;
}

void CAN_ReadDB::ShiftUp(std::int32_t position) {
    // Moves positions p to count-1 up by one, copying backward so that no element is overwritten
    // before it is read. Example: count 3 and p 1 move entries 1 and 2 to 2 and 3. The Full check
    // before this keeps count below the array size.
    const std::int32_t end = CAN29_Received_ID_Counter;
    auto shift = [&](auto& array) {
        auto elements = array.Elements();
        std::copy_backward(elements.begin() + position, elements.begin() + end, elements.begin() + end + 1);
    };
    shift(CAN29_Received_ID);
    shift(CAN29_ExtendFlag);
    shift(CAN29_ArrayNo);
    // A bound channel follows its entry; its definition cannot change during a
    // session, so the entries at and above the position are exactly the moved ones.
    for (std::int16_t j = 0; j <= kLastChannel; ++j)
        if (ch_Receive(j) == 1 && ch_cover(j) >= position) ++ch_cover(j);
}

void CAN_ReadDB::Bind(const ELM327_Info& device, std::int32_t identifier, std::uint8_t extended,
                      std::int32_t position) {
    // Only shown channels are bound, capped at the array size; every unbound channel waiting for
    // this pair binds to it, so several channels can share one position.
    const std::int32_t shown = std::min<std::int32_t>(device.t_ViewCh, kChannelCount);
    for (std::int16_t j = 0; j < shown; ++j) {
        if (ch_Receive(j) == 0 && device.ch_CanID(j) == identifier && device.ch_CanExtend(j) == extended) {
            ch_Receive(j) = 1;
            ch_cover(j) = position;
            ++ch_covert_settled;
        }
    }
}

std::int32_t CAN_ReadDB::CAN29_Received_ID_Place(const ELM327_Info& device, std::int32_t identifier,
                                                 std::uint8_t extended) {
    // Searching before the Full check lets frames of known pairs be filed while the index is full;
    // only a new pair is passed over.
    const std::int32_t held = CAN29_Received_ID_Search(identifier, extended);
    if (held >= 0) return held;
    if (CAN29_Received_ID_Full()) return -1;
    return CAN29_Received_ID_Insert(device, identifier, extended);
}

void CAN_ReadDB::CAN29_Frame_Write(std::int32_t position, std::uint8_t length, std::span<const std::uint8_t, 8> data,
                                   double receivedTime, double readTime) {
    // Data are kept by slot, not position: the position's ArrayNo gives the slot, which stays put
    // when later inserts shift positions.
    const auto slot = static_cast<std::int16_t>(CAN29_ArrayNo(position));
    CAN29_Received(slot) = 2;
    CAN29_DLC(slot) = length;
    CAN29_ReadTime_old(slot) = readTime;
    CAN29_ReceivedTime_writting(slot) = 1;
    // A slot whose times are both still 0 takes the new time for both.
    const bool untimed = CAN29_ReceivedTime_old(slot) == 0 && CAN29_ReceivedTime(slot) == 0;
    CAN29_ReceivedTime_old(slot) = untimed ? receivedTime : CAN29_ReceivedTime(slot);
    CAN29_ReceivedTime(slot) = receivedTime;
    CAN29_ReceivedTime_writting(slot) = 0;
    // Each byte is saved to its _old array before the new byte overwrites it.
    for (std::size_t k = 0; k < kData.size(); ++k) {
        (this->*kDataOld[k])(slot) = (this->*kData[k])(slot);
        (this->*kData[k])(slot) = data[k];
    }
    CAN29_Received(slot) = 1;
}

std::array<std::uint8_t, 8> CAN_ReadDB::CAN29_Data(std::int16_t slot) const {
    // Reads by slot, so callers pass the slot from CAN29_ArrayNo, not a position.
    std::array<std::uint8_t, 8> bytes{};
    for (std::size_t k = 0; k < kData.size(); ++k) bytes[k] = (this->*kData[k])(slot);
    return bytes;
}
