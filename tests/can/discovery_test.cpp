// The start-up search of each vendor against the driver libraries on a test bus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "can/discovery.h"
#include "tests/can/discover_all.h"
#include "tests/support/virtual_bus.h"

namespace {

using cantest::Discover;
using cantest::Found;
using testing::ElementsAre;

// CANUSB adapters come out in description order (ZZ before AA). Interface ports and Kvaser
// channels come out in number order, because ports are tried from 1 upward and channels by index.
TEST(Discovery, ListsTheDescribedDevicesInOrder) {
    testsupport::VirtualBus bus;
    bus.Describe(
        "[canusb]\nserial = ZZ00002A\n"
        "[canusb]\nserial = AA00001B\n"
        "[interface]\nport = 7\nfail = CanGetPortInformation\n"
        "[interface]\nport = 3\nstruct_length = 36\nvendor_id = 0x1147\ndevice_id = 0x12F3\n"
        "subsystem_id = 0x2094\nrevision_id = 3\nboard_id = 5\nmodel_number = 6\nchannel_number = 2\n"
        "physical_layer = 1\n"
        "[kvaser]\nchannel = 3\nname = Kv3\n"
        "[kvaser]\nchannel = 0\nname = A much longer channel name, 0\n"
        "[kvaser]\nchannel = 2\nname = Kvaser 2\n");
    const Found found = Discover();
    EXPECT_THAT(found.canusb, ElementsAre("ZZ00002A", "AA00001B"));
    EXPECT_THAT(found.interface, ElementsAre(3, 7));
    // Port information is indexed by list position, so position 1 holds port 3's values and
    // position 2 holds port 7's.
    const CAN_DB_Interface& p = found.ports;
    const int32_t info[] = {
        p.IfCAN_info_ulStructLength(1), p.IfCAN_info_ulVendorID(1),      p.IfCAN_info_ulDeviceID(1),
        p.IfCAN_info_ulSubsystemID(1),  p.IfCAN_info_ulRevisionID(1),    p.IfCAN_info_ulBoardID(1),
        p.IfCAN_info_ulModelNumber(1),  p.IfCAN_info_ulChannelNumber(1), p.IfCAN_info_ulPhysicalLayer(1)};
    // Every field given for port 3 comes back, in the order the reads above list them.
    EXPECT_THAT(info, ElementsAre(36, 0x1147, 0x12F3, 0x2094, 3, 5, 6, 2, 1));
    // The port whose information cannot be read is listed with zeros.
    EXPECT_EQ(p.IfCAN_info_ulStructLength(2), 0);
    EXPECT_EQ(p.IfCAN_info_ulDeviceID(2), 0);
    // Channel 1 does not open: it is passed over; names come out whole whatever came before.
    EXPECT_THAT(found.kvaser, ElementsAre(0, 2, 3));
    EXPECT_THAT(found.kvaser_names, ElementsAre("A much longer channel name, 0", "Kvaser 2", "Kv3"));
}

// Of the 255 opens, only ports 1 and 255 succeed, getting handles 1 and 2. Only those two are
// closed, and handle numbers go on counting instead of reusing 1 after port 1 closes.
TEST(Discovery, InterfaceTriesEveryPortAndClosesEachBeforeTheNext) {
    testsupport::VirtualBus bus;
    bus.Describe("[interface]\nport = 1\n[interface]\nport = 255\n");
    const Found found = Discover();
    EXPECT_THAT(found.interface, ElementsAre(1, 255));
    // Every open is logged, including failed ones, which is why there are 255 entries for two
    // described ports.
    const auto opens = bus.Calls("CanOpenPort");
    ASSERT_EQ(opens.size(), 255u);
    EXPECT_EQ(opens.front(), "CanOpenPort ifcan:1 name=IFCAN1 -> 1");
    EXPECT_EQ(opens.back(), "CanOpenPort ifcan:255 name=IFCAN255 -> 2");
    EXPECT_THAT(bus.Calls("CanClosePort"),
                ElementsAre("CanClosePort ifcan:1 handle=1 -> 0", "CanClosePort ifcan:255 handle=2 -> 0"));
}

// canGetNumberOfChannels reports 3, and all three channels open before the first is taken off the
// bus. Channel 1 stays listed although its channel data fails. With no name key, every name is
// empty.
TEST(Discovery, KvaserOpensAllChannelsFirstThenTakesEachOffTheBusAndClosesIt) {
    testsupport::VirtualBus bus;
    bus.Describe("[kvaser]\nchannel = 0\n[kvaser]\nchannel = 1\nfail = canGetChannelData\n[kvaser]\nchannel = 2\n");
    const Found found = Discover();
    EXPECT_THAT(found.kvaser, ElementsAre(0, 1, 2));
    EXPECT_THAT(found.kvaser_names, ElementsAre("", "", ""));
    std::vector<std::string> calls;
    // "can" also matches canusb_ lines, so those are dropped explicitly. CanOpenPort and the other
    // interface calls fall out because starts_with is case-sensitive. canGetChannelData calls are
    // dropped so that their number does not matter.
    for (const std::string& line : bus.Calls())
        if (line.starts_with("can") && !line.starts_with("canusb") && !line.starts_with("canGetChannelData"))
            calls.push_back(line);
    EXPECT_THAT(calls, ElementsAre("canInitializeLibrary - -> 0", "canGetNumberOfChannels - count=3 -> 0",
                                   "canOpenChannel kvaser:0 flags=128 -> 0", "canOpenChannel kvaser:1 flags=128 -> 1",
                                   "canOpenChannel kvaser:2 flags=128 -> 2", "canBusOff kvaser:0 handle=0 -> 0",
                                   "canClose kvaser:0 handle=0 -> 0", "canBusOff kvaser:1 handle=1 -> 0",
                                   "canClose kvaser:1 handle=1 -> 0", "canBusOff kvaser:2 handle=2 -> 0",
                                   "canClose kvaser:2 handle=2 -> 0"));
}

// 31 adapters and 40 channels are described. Each list stops at 30: the 31st adapter, SERIAL130,
// is left out, and channels from 30 up are never even opened.
TEST(Discovery, ListsAtMostThirtyOfAVendor) {
    testsupport::VirtualBus bus;
    std::string description;
    for (int i = 0; i < 40; ++i) {
        if (i < 31) description += "[canusb]\nserial = SERIAL" + std::to_string(100 + i) + "\n";
        description += "[kvaser]\nchannel = " + std::to_string(i) + "\n";
    }
    bus.Describe(description);
    const Found found = Discover();
    ASSERT_EQ(found.canusb.size(), 30u);
    EXPECT_EQ(found.canusb.back(), "SERIAL129");
    ASSERT_EQ(found.kvaser.size(), 30u);
    EXPECT_EQ(found.kvaser.back(), 29);
    EXPECT_EQ(bus.Calls("canOpenChannel").size(), 30u);
}

// An empty description is accepted and yields three empty lists.
TEST(Discovery, NothingDescribedNothingFound) {
    testsupport::VirtualBus bus;
    bus.Describe("");
    const Found found = Discover();
    EXPECT_TRUE(found.canusb.empty());
    EXPECT_TRUE(found.interface.empty());
    EXPECT_TRUE(found.kvaser.empty());
}

// The name depends on both IDs and on their order. Several subsystem IDs can share a name, an
// unknown device gives an empty string, and so does a known pair passed swapped.
TEST(Discovery, InterfaceModelNames) {
    struct Case {
        int32_t device;
        int32_t subsystem;
        const char* name;
    };
    const Case cases[] = {
        {0x12F3, 0x2094, "PCI-485120"},
        {0x12F3, 0x3894, "PCI-485120"},
        {0x12F4, 0x209E, "PCI-485230P"},
        {0x12F6, 0x2894, "CSI-485420"},
        {0x12F4, 0x0201, "CBI-4852"},
        {0x12F7, 0x2094, ""},
        {0x2094, 0x12F3, ""},
        {0, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Interface_Model_Name(c.device, c.subsystem), c.name);
}

}  // namespace
