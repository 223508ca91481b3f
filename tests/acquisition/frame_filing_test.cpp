/*
 * Checks how device timestamps become milliseconds since the session's first frame, and how frames
 * are filed until the table's identifier index is full. TimeUnwrap takes the wrap period of the
 * device's counter. Each Next call returns the time relative to the first stamp, adding one period
 * when a stamp is lower than the one before. FileFrame records the frame's time, data and length
 * under its identifier's place. It returns false when a new identifier finds no room.
 */
#include "acquisition/frame_filing.h"

#include <gtest/gtest.h>

#include <vector>

#include "acquisition/can_read_db.h"
#include "settings/elm327_info.h"

namespace {

TEST(TimeUnwrap, MillisecondsSinceTheFirstFrameAcrossTheWrap) {
    struct Case {
        const char* name;
        double wrap;
        std::vector<double> device, received;
    } cases[] = {
        {"first frame 0, then 15 ms", 60000, {5000, 5015}, {0, 15}},
        {"CANUSB and Kvaser wrap", 60000, {59990, 10, 30}, {0, 20, 40}},
        {"Interface wrap", 429491, {429000, 1}, {0, 492}},
        {"equal stamps", 60000, {7, 7}, {0, 0}},
        {"a negative first stamp stops the count", 60000, {-5, 10, 20}, {0, 0, 0}},
        // -1 is no "first frame" mark: the times after it stay, they never restart at 0.
        {"a negative later stamp stops the count", 60000, {100, 200, -1, 300}, {0, 100, 59899, 59899}},
    };
    // Worked wraps: with period 60000, 59990 then 10 gives 10 + 60000 - 59990 = 20. With period
    // 429491, 429000 then 1 gives 492. For the -1 case, -1 - 100 + 60000 = 59899, and after it the
    // count holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeUnwrap unwrap(c.wrap);
        std::vector<double> received;
        for (double t : c.device) received.push_back(unwrap.Next(t));
        EXPECT_EQ(received, c.received);
    }
}

TEST(FileFrame, NewIdentifiersArePassedOverOnceTheIndexIsFull) {
    ELM327_Info device("/program");
    CAN_ReadDB table;
    TimeUnwrap unwrap(60000);
    ReceivedFrame frame;
    frame.length = 2;
    // Identifiers 0 to 4000 fill 4001 places, one per identifier, filed in order.
    for (int32_t id = 0; id <= 4000; ++id) {
        frame.id = id;
        frame.device_ms = id;
        ASSERT_TRUE(FileFrame(table, device, unwrap, frame, 1000.0 + id));
    }
    EXPECT_EQ(table.CAN29_Received_ID_Counter, 4001);
    frame.id = 5000;
    frame.device_ms = 5000;
    // Identifier 5000 finds no place: it is refused and is not searchable afterwards.
    EXPECT_FALSE(FileFrame(table, device, unwrap, frame, 6000));
    EXPECT_EQ(table.CAN29_Received_ID_Search(5000, 0), -1);

    // A held identifier is filed as before; the passed-over frame's time did not count.
    frame.id = 7;
    frame.device_ms = 4001;
    frame.data[0] = 0xAB;
    EXPECT_TRUE(FileFrame(table, device, unwrap, frame, 6001));
    // Had stamp 5000 been taken, 4001 would read as a wrap. Instead it stays 4001, and the earlier
    // stamp 7 moves to the old receive time.
    EXPECT_EQ(table.CAN29_ReceivedTime(7), 4001);
    EXPECT_EQ(table.CAN29_ReadTime_old(7), 6001);
    EXPECT_EQ(table.CAN29_ReceivedTime_old(7), 7);
    EXPECT_EQ(table.CAN29_Data(7)[0], 0xAB);
    EXPECT_EQ(table.CAN29_DLC(7), 2);
}

}  // namespace
