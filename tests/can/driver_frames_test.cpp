// Frames through each vendor's read call: what the fixture log holds, with the vendor's clock.
#include <gtest/gtest.h>

#include <vector>

#include "tests/can/vendor_devices.h"
#include "tests/support/virtual_bus.h"

namespace {

using cantest::OpenDevice;
using cantest::Received;
using cantest::Vendor;

// The three vendors in the order the loops below visit them.
constexpr Vendor kVendors[] = {Vendor::Canusb, Vendor::Interface, Vendor::Kvaser};

// Stops at the first empty Read, so under realtime replay it would stop at a frame not yet due;
// both callers use replay = fast.
std::vector<Received> ReadAll(const OpenDevice& device) {
    std::vector<Received> frames;
    while (auto frame = device.Read()) frames.push_back(*frame);
    return frames;
}

// Builds an expected frame. data must fit r.data, and length comes from data's size, which a
// remote frame overrides afterwards.
Received Frame(uint32_t id, bool extended, std::vector<uint8_t> data, uint32_t stamp) {
    Received r{id, extended};
    r.length = static_cast<uint32_t>(data.size());
    std::copy(data.begin(), data.end(), r.data.begin());
    r.stamp = stamp;
    return r;
}

// With clock = 1000, the first frame is stamped 1000 and each later one 1000 plus its milliseconds
// since the first, so 100.001000 gives 1001. The "##" line reaches no vendor, hence no stamp 1005
// anywhere. Only Kvaser delivers the 20000080 line, as a frame marked error with id 0 and no data.
// The interface library delivers neither it nor the remote frame.
TEST(DriverFrames, EachVendorDeliversTheLogsFrames) {
    testsupport::VirtualBus bus;
    bus.File("frames.log",
             "(100.000000) can0 123#1122334455667788\n"
             "(100.001000) can0 1FFFFFFF#AB\n"
             "(100.002000) can0 000001FF#\n"
             "(100.003000) can0 7FF#R2\n"
             "(100.004000) can0 20000080#0000000000000000\n"
             "(100.005000) can0 456##1112233\n"
             "(100.006000) can0 000#0102030405\n");
    bus.Describe(cantest::OneDeviceEach("log = frames.log\nreplay = fast\nclock = 1000"));

    const Received standard = Frame(0x123, false, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}, 1000);
    const Received highest = Frame(0x1FFFFFFF, true, {0xAB}, 1001);
    // The eight-digit id 000001FF makes the frame extended, although 0x1FF would fit a standard
    // id.
    const Received empty = Frame(0x1FF, true, {}, 1002);
    Received remote = Frame(0x7FF, false, {}, 1003);
    remote.remote = true;
    // The length 2 given after R is kept, though a remote frame carries no data bytes.
    remote.length = 2;
    Received error = Frame(0, false, {}, 1004);
    error.error = true;
    const Received zero = Frame(0, false, {1, 2, 3, 4, 5}, 1006);
    // The interface clock keeps the start value 1000 and counts the elapsed part in microseconds,
    // so 1001 becomes 1000 + 1 × 1000 = 2000.
    auto in_microseconds = [](Received r) {
        r.stamp = 1000 + (r.stamp - 1000) * 1000;
        return r;
    };

    struct Case {
        Vendor vendor;
        std::vector<Received> expected;
    };
    const Case cases[] = {
        {Vendor::Canusb, {standard, highest, empty, remote, zero}},
        {Vendor::Interface,
         {in_microseconds(standard), in_microseconds(highest), in_microseconds(empty), in_microseconds(zero)}},
        {Vendor::Kvaser, {standard, highest, empty, remote, error, zero}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cantest::VendorName(c.vendor));
        const OpenDevice device(c.vendor);
        EXPECT_EQ(ReadAll(device), c.expected);
    }
}

// CANUSB and Kvaser stamps wrap from 59999 to 0. From 59990, 9.999 ms later gives 59999, 10 ms
// later gives 60000, which wraps to 0, and 25 ms later gives 15. Interface stamps wrap at
// 429491000 µs. From 429481000, +9999 gives 429490999, +10000 wraps to 0, and +25000 gives 15000.
TEST(DriverFrames, ClocksWrapWhereTheProgramUnwrapsThem) {
    struct Case {
        const char* description;
        Vendor vendor;
        std::vector<uint32_t> stamps;
    };
    const Case cases[] = {
        {"[canusb]\nserial = SER00001\n", Vendor::Canusb, {59990, 59999, 0, 15}},
        {"[interface]\nport = 1\n", Vendor::Interface, {429481000, 429490999, 0, 15000}},
        {"[kvaser]\nchannel = 0\n", Vendor::Kvaser, {59990, 59999, 0, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cantest::VendorName(c.vendor));
        testsupport::VirtualBus bus;
        bus.File("wrap.log",
                 "(5.000000) can0 100#01\n"
                 "(5.009999) can0 100#02\n"
                 "(5.010000) can0 100#03\n"
                 "(5.025000) can0 100#04\n");
        const bool interface = c.vendor == Vendor::Interface;
        bus.Describe(std::string(c.description) +
                     "log = wrap.log\nreplay = fast\nclock = " + (interface ? "429481000" : "59990") + "\n");
        const OpenDevice device(c.vendor);
        std::vector<uint32_t> stamps;
        for (const Received& r : ReadAll(device)) stamps.push_back(r.stamp);
        EXPECT_EQ(stamps, c.stamps);
    }
}

// With no clock key, stamps start at 0. The seventh read is the first frame of the third pass, at
// 60 ms.
TEST(DriverFrames, LoopPlaysTheLogAgainWithTheClockRunningOn) {
    testsupport::VirtualBus bus;
    bus.File("three.log", "(1.000) can0 100#01\n(1.010) can0 200#02\n(1.020) can0 300#03\n");
    bus.Describe(cantest::OneDeviceEach("log = three.log\nreplay = fast\nloop = yes"));
    for (Vendor vendor : kVendors) {
        SCOPED_TRACE(cantest::VendorName(vendor));
        const OpenDevice device(vendor);
        const uint32_t unit = vendor == Vendor::Interface ? 1000 : 1;
        // One pass lasts the log's 20 ms and one average gap of 10 ms.
        const uint32_t stamps[] = {0, 10, 20, 30, 40, 50, 60};
        const uint32_t ids[] = {0x100, 0x200, 0x300, 0x100, 0x200, 0x300, 0x100};
        for (int i = 0; i < 7; ++i) {
            const auto frame = device.Read();
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->id, ids[i]);
            EXPECT_EQ(frame->stamp, stamps[i] * unit);
        }
    }
}

// The second frame lies 30 s after the first, so a read right after the first finds nothing yet.
TEST(DriverFrames, RealtimeReplayDeliversAFrameOnlyAtItsTime) {
    testsupport::VirtualBus bus;
    bus.File("slow.log", "(1.000) can0 100#01\n(31.000) can0 200#02\n");
    bus.Describe(cantest::OneDeviceEach("log = slow.log"));
    for (Vendor vendor : kVendors) {
        SCOPED_TRACE(cantest::VendorName(vendor));
        const OpenDevice device(vendor);
        ASSERT_TRUE(device.Read());
        EXPECT_FALSE(device.Read());
    }
}

// An interface port delivers nothing before CanActivate or after CanDeactivate: the call fails and
// sets count to 0. A Kvaser channel read before canBusOn returns -2.
TEST(DriverFrames, NothingArrivesBeforeReceptionStartsOrAfterItStops) {
    testsupport::VirtualBus bus;
    bus.File("one.log", "(1.000) can0 100#01\n");
    bus.Describe("[interface]\nport = 1\nlog = one.log\n[kvaser]\nchannel = 0\nlog = one.log\n");

    IfCAN_Message message{};
    int32_t count = 1;
    const int32_t port = can::CanOpenPort("IFCAN1");
    EXPECT_NE(can::CanReceiveMessage(port, &message, &count), 0);
    EXPECT_EQ(count, 0);
    can::CanActivate(port);
    can::CanDeactivate(port);
    // count is set back to 1 so that the second call again asks for one message.
    count = 1;
    EXPECT_NE(can::CanReceiveMessage(port, &message, &count), 0);
    can::CanClosePort(port);

    const int32_t channel = can::canOpenChannel(0, 128);
    int32_t id = 0;
    uint8_t data[8];
    uint32_t length = 0, flags = 0, time = 0;
    EXPECT_EQ(can::canRead(channel, &id, data, &length, &flags, &time), -2);
    can::canClose(channel);
}

}  // namespace
