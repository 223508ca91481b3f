/*
 * Checks the three ToFrame conversions that turn a vendor's received record (CANUSB CANMsg,
 * Interface IfCAN_Message, KvaserRecord) into the common ReceivedFrame. Each test lists named
 * cases, each giving either the identifier, extended flag, length and device time the frame must
 * carry, or nothing when the record must be passed over. ExpectConversions runs every case through
 * the converter lambda it is given. The Interface conversion returns no result, so its lambda
 * reports true for every record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "can/canusb.h"
#include "can/frame_reads.h"
#include "can/kvaser_can.h"

namespace {

// The frame fields a converted record must show; device_ms is compared exactly, so truncation and
// sign can be checked.
struct Expected {
    int32_t id;
    uint8_t extended;
    uint8_t length;
    double device_ms;
};

template <class Record>
struct Case {
    const char* name;
    Record record;
    std::optional<Expected> frame;  // none: passed over
};

// Eight distinct bytes copied into every record, so the check can tell whether all eight reach the
// frame, whatever the record's length says.
constexpr uint8_t kBytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};

// Converts each record into a frame filled with marks beforehand, so that a field the conversion
// forgets to write shows; all eight data bytes are taken, whatever the length.
template <class Record, class Convert>
void ExpectConversions(std::initializer_list<Case<Record>> cases, Convert convert) {
    for (const Case<Record>& c : cases) {
        SCOPED_TRACE(c.name);
        Record record = c.record;
        std::copy(std::begin(kBytes), std::end(kBytes), record.data);
        // The marks -7, 9, 99, 0xEE and -7 match no value any case expects, so a field the
        // conversion leaves unwritten fails its comparison.
        ReceivedFrame frame{-7, 9, 99, {}, -7};
        std::fill(std::begin(frame.data), std::end(frame.data), 0xEE);
        // ASSERT returns from the whole helper, so a wrong accept or reject also skips the
        // remaining cases of that test.
        ASSERT_EQ(convert(record, frame), c.frame.has_value());
        if (!c.frame) continue;
        EXPECT_EQ(frame.id, c.frame->id);
        EXPECT_EQ(frame.extended, c.frame->extended);
        EXPECT_EQ(frame.length, c.frame->length);
        EXPECT_EQ(frame.device_ms, c.frame->device_ms);
        EXPECT_TRUE(std::equal(std::begin(kBytes), std::end(kBytes), frame.data));
    }
}

// Flag 0x80 marks extended and 0x40 remote; a frame results only for flags 0 or 0x80 with an
// identifier within 29 bits. A time stamp of 0xFFFFFFFF reads as -1 ms, which shows it is taken as
// a signed 32-bit value.
TEST(FrameReads, CanusbRecordIsAFrameOnlyWithPlainOrExtendedFlags) {
    const CANUSB CAN_u;
    // Record fields: identifier, time stamp, flags, length.
    ExpectConversions<CANMsg>(
        {
            {"standard", {0x123, 59999, 0, 3, {}}, Expected{0x123, 0, 3, 59999}},
            {"extended, highest identifier", {0x1FFFFFFF, 0, 0x80, 8, {}}, Expected{0x1FFFFFFF, 1, 8, 0}},
            {"time stamp taken as signed", {0x7FF, 0xFFFFFFFF, 0, 0, {}}, Expected{0x7FF, 0, 0, -1}},
            {"identifier beyond 29 bits", {0x20000000, 0, 0x80, 8, {}}, std::nullopt},
            {"remote frame", {0x123, 0, 0x40, 0, {}}, std::nullopt},
            {"extended remote frame", {0x123, 0, 0xC0, 0, {}}, std::nullopt},
        },
        [&](const CANMsg& msg, ReceivedFrame& frame) { return ToFrame(msg, CAN_u, frame); });
}

// Bit 31 of the identifier word sets extended and bits 29 and 30 are dropped (0x60000001 gives 1).
// Microseconds are divided by 1000, truncating toward zero: 1234567 gives 1234 and -1500 gives -1.
// Only the low byte of the length counts, so 0x108 gives 8.
TEST(FrameReads, InterfaceRecordTakesBit31AsExtendedAndTruncatesMicroseconds) {
    // Record fields: length, reserved, identifier word, data, time stamp in microseconds.
    ExpectConversions<IfCAN_Message>(
        {
            {"extended bit", {8, 0, 0x80000123, {}, 1234567}, Expected{0x123, 1, 8, 1234}},
            {"standard", {2, 0, 0x123, {}, 999}, Expected{0x123, 0, 2, 0}},
            {"bits 29 and 30 dropped", {1, 0, 0x60000001, {}, 1000}, Expected{1, 0, 1, 1}},
            {"low byte of the length", {0x108, 0, 0x100, {}, 429491000}, Expected{0x100, 0, 8, 429491}},
            {"negative time toward zero", {8, 0, 0x100, {}, -1500}, Expected{0x100, 0, 8, -1}},
        },
        [](const IfCAN_Message& msg, ReceivedFrame& frame) {
            ToFrame(msg, frame);
            return true;
        });
}

// Flags are compared with this object's canMSG_STD and canMSG_EXT members. Adding RTR, an error
// frame or no flag at all passes the record over, as do a negative identifier and one beyond 29
// bits. A length of 0x10A keeps its low byte, 10, and a time of 0xFFFFFFFE becomes -2.
TEST(FrameReads, KvaserRecordIsAFrameOnlyWithExactlyStandardOrExtendedFlags) {
    const KvaserCAN kv;
    const auto std_flag = static_cast<uint32_t>(kv.canMSG_STD);
    const auto ext_flag = static_cast<uint32_t>(kv.canMSG_EXT);
    // Record fields: identifier, data, length, flags, time.
    ExpectConversions<KvaserRecord>(
        {
            {"standard", {0x7FF, {}, 8, std_flag, 100}, Expected{0x7FF, 0, 8, 100}},
            {"extended", {0x1FFFFFFF, {}, 4, ext_flag, 59999}, Expected{0x1FFFFFFF, 1, 4, 59999}},
            {"identifier 0", {0, {}, 0, std_flag, 0}, Expected{0, 0, 0, 0}},
            {"low byte of the length, time signed", {5, {}, 0x10A, std_flag, 0xFFFFFFFE}, Expected{5, 0, 10, -2}},
            {"remote frame", {0x7FF, {}, 0, std_flag | static_cast<uint32_t>(kv.canMSG_RTR), 0}, std::nullopt},
            {"error frame", {0, {}, 0, static_cast<uint32_t>(kv.canMSG_ERROR_FRAME), 0}, std::nullopt},
            {"no flags", {0x7FF, {}, 8, 0, 0}, std::nullopt},
            {"negative identifier", {-1, {}, 8, ext_flag, 0}, std::nullopt},
            {"identifier beyond 29 bits", {0x20000000, {}, 8, ext_flag, 0}, std::nullopt},
        },
        [&](const KvaserRecord& record, ReceivedFrame& frame) { return ToFrame(record, kv, frame); });
}

}  // namespace
