// What the driver libraries record and refuse: the call log a test reads, handles and
// arguments out of place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "can/driver_api.h"
#include "tests/support/virtual_bus.h"

namespace {

using testing::ElementsAre;

// One device per vendor: adapter SER00001, port 3 (opened as "IFCAN3") and Kvaser channel 0 named
// "Kvaser A".
const char* const kDevices =
    "[canusb]\nserial = SER00001\n"
    "[interface]\nport = 3\n"
    "[kvaser]\nchannel = 0\nname = Kvaser A\n";

// Each log line gives the call name, the device as vendor:id, the arguments, and the result after
// "->". The lines follow the order of calls across all three libraries.
TEST(DriverCalls, CallLogRecordsOpenBitRateModeBusAndClose) {
    testsupport::VirtualBus bus;
    bus.Describe(kDevices);

    // The first adapter handle is 1, and canusb_Close returns 1 on success, unlike the 0 of the
    // other two libraries.
    const int32_t adapter = can::canusb_Open("SER00001", "250", 0, 0xFFFFFFFF, 1);
    can::canusb_Close(adapter);

    const int32_t port = can::CanOpenPort("IFCAN3");
    // The configuration is read, changed and set; the log shows only the mode and baudrate of what
    // CanSetConfig receives.
    IfCAN_Config config{};
    can::CanGetConfig(port, &config);
    config.mode = 1;
    config.baudrate = 570;
    can::CanSetConfig(port, &config);
    can::CanActivate(port);
    can::CanDeactivate(port);
    can::CanClosePort(port);

    // Kvaser handles start at 0, so 0 is a valid handle here, unlike for the interface library.
    const int32_t channel = can::canOpenChannel(0, 128);
    // Arguments are logged as given, a negative bit rate included.
    can::canSetBusParams(channel, -3, 5, 2, 1, 1, 0);
    can::canSetBusOutputControl(channel, 1);
    can::canBusOn(channel);
    can::canBusOff(channel);
    can::canClose(channel);

    EXPECT_THAT(
        bus.Calls(),
        ElementsAre("canusb_Open canusb:SER00001 bitrate=250 code=0x00000000 mask=0xFFFFFFFF flags=1 -> 1",
                    "canusb_Close canusb:SER00001 handle=1 -> 1", "CanOpenPort ifcan:3 name=IFCAN3 -> 1",
                    "CanGetConfig ifcan:3 handle=1 -> 0", "CanSetConfig ifcan:3 handle=1 mode=1 baudrate=570 -> 0",
                    "CanActivate ifcan:3 handle=1 -> 0", "CanDeactivate ifcan:3 handle=1 -> 0",
                    "CanClosePort ifcan:3 handle=1 -> 0", "canOpenChannel kvaser:0 flags=128 -> 0",
                    "canSetBusParams kvaser:0 handle=0 bitrate=-3 tseg1=5 tseg2=2 sjw=1 samples=1 syncmode=0 -> 0",
                    "canSetBusOutputControl kvaser:0 handle=0 driver=1 -> 0", "canBusOn kvaser:0 handle=0 -> 0",
                    "canBusOff kvaser:0 handle=0 -> 0", "canClose kvaser:0 handle=0 -> 0"));
}

// A port starts at mode 0 and baud rate 295, and its configuration outlives closing it. Reopening
// port 3 reads back mode 1 and baud rate 39 with the filter words unchanged.
TEST(DriverCalls, InterfacePortKeepsItsConfigurationAndPassesTheFilterWordsBack) {
    testsupport::VirtualBus bus;
    bus.Describe(kDevices);
    const int32_t port = can::CanOpenPort("IFCAN3");
    IfCAN_Config initial{};
    ASSERT_EQ(can::CanGetConfig(port, &initial), 0);
    EXPECT_EQ(initial.mode, 0u);
    EXPECT_EQ(initial.baudrate, 295u);

    IfCAN_Config changed = initial;
    changed.mode = 1;
    changed.baudrate = 39;
    EXPECT_EQ(can::CanSetConfig(port, &changed), 0);
    can::CanClosePort(port);

    const int32_t again = can::CanOpenPort("IFCAN3");
    IfCAN_Config read{};
    can::CanGetConfig(again, &read);
    EXPECT_EQ(read.mode, 1u);
    EXPECT_EQ(read.baudrate, 39u);
    EXPECT_TRUE(std::equal(std::begin(read.filter), std::end(read.filter), std::begin(initial.filter)));

    IfCAN_Config wrong = read;
    wrong.baudrate = 800;
    // Baud rate 800 and mode 2 are both refused with the same code. A refused set leaves the
    // stored configuration as it was, as the later read of 39 shows.
    EXPECT_EQ(can::CanSetConfig(again, &wrong), static_cast<int32_t>(0xC0000003u));
    wrong = read;
    wrong.mode = 2;
    EXPECT_EQ(can::CanSetConfig(again, &wrong), static_cast<int32_t>(0xC0000003u));
    can::CanGetConfig(again, &read);
    EXPECT_EQ(read.baudrate, 39u);
    can::CanClosePort(again);
}

// The interface library answers with two fixed codes, one for handles and one for parameters, and
// a closed port handle draws the same code as one never issued. CANUSB and Kvaser use small
// negative numbers.
TEST(DriverCalls, RefusesHandlesAndArgumentsOutOfPlace) {
    testsupport::VirtualBus bus;
    bus.Describe(kDevices);
    constexpr int32_t kInvalidHandle = static_cast<int32_t>(0xC000000Au);
    constexpr int32_t kInvalidParameter = static_cast<int32_t>(0xC0000003u);
    IfCAN_PortInfo info{};
    IfCAN_Config config{};
    IfCAN_Message message{};
    int32_t count = 1;

    // Interface: the handle -1 of a port that did not open, a closed handle, missing records.
    EXPECT_EQ(can::CanOpenPort("IFCAN4"), -1);
    // A name must be "IFCAN" plus the port number exactly. A leading zero, another prefix or a
    // null name all fail with -1.
    EXPECT_EQ(can::CanOpenPort("IFCAN03"), -1);
    EXPECT_EQ(can::CanOpenPort("CAN3"), -1);
    EXPECT_EQ(can::CanOpenPort(nullptr), -1);
    // 0 is never issued as a port handle because the first one is 1, and -1 is what a failed open
    // returns.
    for (int32_t handle : {-1, 0, 99}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(can::CanGetPortInformation(handle, &info), kInvalidHandle);
        EXPECT_EQ(can::CanGetConfig(handle, &config), kInvalidHandle);
        EXPECT_EQ(can::CanSetConfig(handle, &config), kInvalidHandle);
        EXPECT_EQ(can::CanActivate(handle), kInvalidHandle);
        EXPECT_EQ(can::CanReceiveMessage(handle, &message, &count), kInvalidHandle);
        EXPECT_EQ(can::CanDeactivate(handle), kInvalidHandle);
        EXPECT_EQ(can::CanClosePort(handle), kInvalidHandle);
    }
    const int32_t port = can::CanOpenPort("IFCAN3");
    // A port opens only once, so a second open of IFCAN3 fails while it is open.
    EXPECT_EQ(can::CanOpenPort("IFCAN3"), -1);
    EXPECT_EQ(can::CanGetPortInformation(port, nullptr), kInvalidParameter);
    EXPECT_EQ(can::CanGetConfig(port, nullptr), kInvalidParameter);
    EXPECT_EQ(can::CanReceiveMessage(port, nullptr, &count), kInvalidParameter);
    EXPECT_EQ(can::CanReceiveMessage(port, &message, nullptr), kInvalidParameter);
    EXPECT_EQ(can::CanClosePort(port), 0);
    EXPECT_EQ(can::CanClosePort(port), kInvalidHandle);

    // CANUSB: an unknown adapter, a bit rate it does not know, an adapter already open.
    EXPECT_EQ(can::canusb_Open("SER99999", "500", 0, 0xFFFFFFFF, 1), -2);
    EXPECT_EQ(can::canusb_Open("SER00001", "333", 0, 0xFFFFFFFF, 1), -6);
    EXPECT_EQ(can::canusb_Open("SER00001", nullptr, 0, 0xFFFFFFFF, 1), -6);
    EXPECT_EQ(can::canusb_Open(nullptr, "500", 0, 0xFFFFFFFF, 1), -6);
    // This form of bit rate string is accepted in place of a plain number.
    const int32_t adapter = can::canusb_Open("SER00001", "0x00:1C", 0, 0xFFFFFFFF, 1);
    EXPECT_GE(adapter, 1);
    EXPECT_EQ(can::canusb_Open("SER00001", "500", 0, 0xFFFFFFFF, 1), -2);
    EXPECT_EQ(can::canusb_Read(adapter, nullptr), -6);
    EXPECT_EQ(can::canusb_VersionInfo(adapter, nullptr), -6);
    // After a successful close the handle is dead: closing or reading again draws -4.
    EXPECT_EQ(can::canusb_Close(adapter), 1);
    EXPECT_EQ(can::canusb_Close(adapter), -4);
    CANMsg msg{};
    EXPECT_EQ(can::canusb_Read(adapter, &msg), -4);
    EXPECT_EQ(can::canusb_getFirstAdapter(nullptr, 32), -6);

    // Kvaser: channels open side by side; a closed handle and a missing argument are refused.
    const int32_t first = can::canOpenChannel(0, 128);
    const int32_t second = can::canOpenChannel(0, 128);
    EXPECT_GE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(can::canOpenChannel(1, 128), -3);
    // Bit rate 0 and output control 2 are refused with -1, the same code as a missing pointer.
    EXPECT_EQ(can::canSetBusParams(first, 0, 5, 2, 1, 1, 0), -1);
    EXPECT_EQ(can::canSetBusOutputControl(first, 2), -1);
    int32_t id = 0;
    uint8_t data[8];
    uint32_t length = 0, flags = 0, time = 0;
    EXPECT_EQ(can::canRead(first, nullptr, data, &length, &flags, &time), -1);
    EXPECT_EQ(can::canClose(first), 0);
    // Once first is closed, it draws -10 from both canRead and canBusOn, while closing second
    // still succeeds.
    EXPECT_EQ(can::canRead(first, &id, data, &length, &flags, &time), -10);
    EXPECT_EQ(can::canBusOn(first), -10);
    EXPECT_EQ(can::canClose(second), 0);
    EXPECT_EQ(can::canGetNumberOfChannels(nullptr), -1);
    EXPECT_EQ(can::canGetChannelData(0, 13, nullptr, 64), -1);
    char name[4];
    // With a 4-byte buffer, items 13 and 7 of channel 0 draw -43. Item 99 draws -19, and
    // undescribed channel 5 draws -3.
    EXPECT_EQ(can::canGetChannelData(0, 13, name, sizeof name), -43);
    EXPECT_EQ(can::canGetChannelData(0, 7, name, sizeof name), -43);
    EXPECT_EQ(can::canGetChannelData(0, 99, name, sizeof name), -19);
    EXPECT_EQ(can::canGetChannelData(5, 13, name, sizeof name), -3);
}

}  // namespace
