/*
 * Checks that decoding writes each bound, enabled channel's value from the frame filed under its
 * identifier, and that a channel's first frame in a session is new at any receive time. The
 * fixture puts four channels on identifier 0x100, each reading 16 bits from start byte 1. It then
 * disables channel 1, moves channel 2 to 0x200, and gives channel 3 start byte 2, a 64-bit length
 * and factor 0.5. File writes a frame into the table's place for 0x100, so only channels 0 and 3
 * find data.
 */
#include "acquisition/channel_decoding.h"

#include <gtest/gtest.h>

#include "acquisition/can_read_db.h"
#include "settings/elm327_info.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

class ChannelDecoding : public ::testing::Test {
protected:
    ChannelDecoding() {
        EXPECT_EQ(mervic::Load(), mervic::LoadResult::Loaded);
        device.t_ViewCh = 4;
        for (int16_t i = 0; i < 4; ++i) {
            device.ch_CanID(i) = 0x100;
            device.ch_Enable(i) = 1;
            device.ch_StartByte(i) = 1;
            device.ch_StartBit(i) = 1;
            device.ch_DataLength(i) = 16;
        }
        device.ch_Enable(1) = 0;
        device.ch_CanID(2) = 0x200;
        device.ch_StartByte(3) = 2;
        device.ch_DataLength(3) = 64;  // longer than the frame: the library lowers it in its record
        device.ch_multiply(3) = 0.5;
    }
    void File(std::array<uint8_t, 8> data, uint8_t length = 8, double received = 0) {
        const int32_t p = table.CAN29_Received_ID_Place(device, 0x100, 0);
        table.CAN29_Frame_Write(p, length, data, received, 0);
    }
    ELM327_Info device{"/program"};
    CAN_ReadDB table;
};

TEST_F(ChannelDecoding, BoundEnabledChannelsOnly) {
    File({0x12, 0x34, 0x56, 0, 0, 0, 0, 0}, 3);
    DecodeBoundChannels(table, device, 4);
    // The three-byte frame 12 34 56 from start byte 1 gives 0x1234. Channel 3 starts at byte 2,
    // where only two bytes remain for its 64 bits, so it gets 0x3456 times 0.5.
    EXPECT_EQ(table.CAN11_Value(0), 0x1234);
    EXPECT_EQ(table.CAN11_Value(1), 0);  // bound, disabled
    EXPECT_EQ(table.CAN11_Value(2), 0);  // enabled, not bound
    EXPECT_EQ(table.CAN11_Value(3), 0x3456 * 0.5);
    File({0xAB, 0xCD, 0, 0, 0, 0, 0, 0}, 2);
    // A count of 3 decodes channels 0 to 2 only, so channel 3 keeps the value from the first
    // decode.
    DecodeBoundChannels(table, device, 3);
    EXPECT_EQ(table.CAN11_Value(0), 0xABCD);
    EXPECT_EQ(table.CAN11_Value_old(0), 0x1234);
    EXPECT_EQ(table.CAN11_Value(3), 0x3456 * 0.5);  // beyond the count: not decoded
    // The device setting still reads 64: lowering the length touches only the library's record.
    EXPECT_EQ(device.ch_DataLength(3), 64);
}

// The session's first frame has receive time 0: a channel's first frame is new whatever its
// time; after it only a later time is.
TEST_F(ChannelDecoding, FirstFrameIsNewAtAnyReceiveTimeThenOnlyALaterOne) {
    const struct {
        double received;
        bool news;
    } frames[] = {{0, true}, {0, false}, {30, true}, {30, false}, {20, false}, {31, true}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.received);
        File({}, 8, f.received);
        EXPECT_EQ(TakeNewerFrame(table, 0), f.news);
    }
    // The last frame taken as new sets the time read here.
    EXPECT_EQ(table.LED_on_time(0), 31);
    EXPECT_TRUE(TakeNewerFrame(table, 3)) << "each channel has its own first frame";

    // Clearing the table starts the session over, so receive time 0 is new again.
    table.Param_ALL_Clear();
    File({}, 8, 0);
    EXPECT_TRUE(TakeNewerFrame(table, 0)) << "the next session starts again";
}

}  // namespace
