/*
 * Checks the vendor constant objects. InterfaceCAN's Get_Status_Message finds a text by comparing
 * the status with the object's own error members. Param_ALL_Clear puts changed members back to the
 * values these tests expect. Signed members hold the bit patterns the drivers expect as unsigned
 * values.
 */
#include <gtest/gtest.h>

#include "can/canusb.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"

namespace {

// Only 0xC0000001 to 0xC000000E have texts; 0xC000000F, 0xC0000000, 0 and ±1 give an empty string.
// The int32 cast turns 0xC0000001 into -1073741823, the value IFCAN_ERROR_NOT_READY holds.
TEST(VendorConstants, StatusTextsFollowTheErrorCodes) {
    const InterfaceCAN u;
    struct Case {
        int64_t status;
        const char* text;
    };
    const Case cases[] = {
        {0xC0000001, "The current driver cannot be used."},
        {0xC0000002, "The current driver is deleted."},
        {0xC0000003, "Invalid parameters are specified."},
        {0xC0000004, "The data area passed to the system call is too small."},
        {0xC0000005, "The port tried to close before opening the port."},
        {0xC0000006, "Not enough memory."},
        {0xC0000007, "The buffer is full."},
        {0xC0000008, "The buffer is empty."},
        {0xC0000009, "Invalid function is specified."},
        {0xC000000A, "The device handle is invalid."},
        {0xC000000B, "The specified capability is not supported."},
        {0xC000000C, "It is cycle or data transmission now."},
        {0xC000000D, "USB communicate Timeout."},
        {0xC000000E, "USB communicate failed."},
        {0xC000000F, ""},
        {0xC0000000, ""},
        {0, ""},
        {-1, ""},
        {1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(u.Get_Status_Message(static_cast<int32_t>(c.status)), c.text) << c.status;
    EXPECT_EQ(u.IFCAN_ERROR_NOT_READY, -1073741823);
}

// Once the member holds 5, status 5 gets the buffer-full text and 0xC0000007 gets none. After
// Param_ALL_Clear, 0xC0000007 matches again.
TEST(VendorConstants, TextsFollowTheMembersOfTheSameObject) {
    InterfaceCAN u;
    u.IFCAN_ERROR_BUFFER_IS_FULL = 5;
    EXPECT_EQ(u.Get_Status_Message(5), "The buffer is full.");
    EXPECT_EQ(u.Get_Status_Message(static_cast<int32_t>(0xC0000007u)), "");
    u.Param_ALL_Clear();
    EXPECT_EQ(u.Get_Status_Message(static_cast<int32_t>(0xC0000007u)), "The buffer is full.");
}

// A mask member of -1 reaches the driver as 0xFFFFFFFF. Param_ALL_Clear puts canOK back from 7 to
// 0.
TEST(VendorConstants, SignedValuesReachTheDriversAsTheirBitPatterns) {
    const CANUSB canusb;
    EXPECT_EQ(static_cast<uint32_t>(canusb.CANUSB_ACCEPTANCE_MASK_ALL), 0xFFFFFFFFu);
    const InterfaceCAN ifcan;
    EXPECT_EQ(static_cast<uint32_t>(ifcan.CAN_EXT_FRAME), 0x80000000u);
    EXPECT_EQ(static_cast<uint32_t>(ifcan.CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO12), 0x80000000u);
    KvaserCAN kvaser;
    EXPECT_EQ(kvaser.canMSGERR_BIT1, -32768);
    EXPECT_EQ(kvaser.canMODE_CAN_FD, 0);
    kvaser.canOK = 7;
    kvaser.Param_ALL_Clear();
    EXPECT_EQ(kvaser.canOK, 0);
    EXPECT_EQ(kvaser.canCHANNELDATA_CUST_CHANNEL_NAME, 39);
}

}  // namespace
