// Bus descriptions and logs that cannot be read: one clear line each on standard error, the
// device concerned left out, every other device unaffected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/can/discover_all.h"
#include "tests/can/vendor_devices.h"
#include "tests/support/fifo.h"
#include "tests/support/virtual_bus.h"

namespace {

using cantest::Discover;
using cantest::Found;
using testing::ElementsAre;

// Replaces every occurrence of from with to, resuming each search just past the inserted text so
// that a replacement containing from is not rewritten again; for example Replaced("{conf}:4",
// "{conf}", "/b/canbus1.conf") gives "/b/canbus1.conf:4".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One description, the exact standard error it must produce, and what each vendor's start-up
// search must still list afterwards, in order.
struct Case {
    const char* name;
    std::string description;  // after the call-log line, so its first line is line 2
    const char* messages;     // {conf} and {folder} stand for the description and its folder
    // Expected serials for canusb, port numbers for interface and channel numbers for kvaser, in
    // the order Discover reports them.
    std::vector<std::string> canusb;
    std::vector<int32_t> interface;
    std::vector<int32_t> kvaser;
};

TEST(BusDescription, ProblemsLeaveOutTheirDeviceOnly) {
    // A 4096-byte line passes but the 4097-byte "name = " line fails, costing port 1. With
    // duplicates the first description is kept. Relative log paths resolve against the
    // description's folder, and links are followed to their target. A port written 0x10 is
    // accepted, and its error comes from the fail line. Several problems in one section are each
    // reported. A section with no serial, port or channel is reported at its header line. A call
    // log that cannot be written still leaves its device listed. Control characters in names are
    // shown as \xHH.
    const Case cases[] = {
        {"syntax",
         "[canusb]\nserial = CU000001\nthis is no key\n[canusb]\nserial = CU000002\n[interface]\nport = 1\n"
         "[kvaser]\nchannel = 0\n",
         "Brivane: libcanusbdrv: {conf}:4: expected \"key = value\" or \"[section]\"\n",
         {"CU000002"},
         {1},
         {0}},
        {"missing log",
         "[interface]\nport = 1\nlog = nowhere.log\n[interface]\nport = 2\n[canusb]\nserial = CU000001\n",
         "Brivane: libIFCan: {conf}:4: cannot read the log {folder}/nowhere.log: No such file or directory\n",
         {"CU000001"},
         {2},
         {}},
        {"log is a folder",
         "[kvaser]\nchannel = 0\nlog = .\n[kvaser]\nchannel = 1\n",
         "Brivane: libcanlib32: {conf}:4: cannot read the log {folder}/.: Is a directory\n",
         {},
         {},
         {1}},
        {"values",
         "[canusb]\nserial = SHORT\n[canusb]\nserial = CU000001\nclock = 60000\n[interface]\nport = 256\n"
         "[interface]\nport = 0x10\nfail = CanActivate\n[interface]\nport = 3\nreplay = slow\n[kvaser]\n"
         "channel = 64\n[kvaser]\nchannel = 1\nfirmware = 1.2\n[kvaser]\nchannel = 2\nloop = maybe\n[kvaser]\n"
         "channel = 3\nean = 1-2-3-4\ncolour = red\n[canusb]\nversion = V1\n[interface]\n[kvaser]\nname = K\n",
         "Brivane: libcanusbdrv: {conf}:3: serial must have 7 to 31 characters, no blanks\n"
         "Brivane: libcanusbdrv: {conf}:6: clock must be a number from 0 to 59999\n"
         "Brivane: libcanusbdrv: {conf}:27: [canusb] needs a serial\n"
         "Brivane: libIFCan: {conf}:8: port must be a number from 1 to 255\n"
         "Brivane: libIFCan: {conf}:11: \"CanActivate\" cannot be made to fail\n"
         "Brivane: libIFCan: {conf}:14: replay must be realtime or fast\n"
         "Brivane: libIFCan: {conf}:29: [interface] needs a port\n"
         "Brivane: libcanlib32: {conf}:16: channel must be a number from 0 to 63\n"
         "Brivane: libcanlib32: {conf}:19: firmware must read like 3.1.537\n"
         "Brivane: libcanlib32: {conf}:22: loop must be yes or no\n"
         "Brivane: libcanlib32: {conf}:25: ean must read like 73-30130-00683-2\n"
         "Brivane: libcanlib32: {conf}:26: unknown key \"colour\" in [kvaser]\n"
         "Brivane: libcanlib32: {conf}:30: [kvaser] needs a channel\n",
         {},
         {},
         {}},
        {"twice",
         "[canusb]\nserial = CU000001\n[canusb]\nserial = CU000001\n[interface]\nport = 9\n[interface]\nport = 9\n"
         "[kvaser]\nchannel = 5\n[kvaser]\nchannel = 5\n",
         "Brivane: libcanusbdrv: {conf}:4: serial CU000001 is described twice\n"
         "Brivane: libIFCan: {conf}:8: port 9 is described twice\n"
         "Brivane: libcanlib32: {conf}:12: channel 5 is described twice\n",
         {"CU000001"},
         {9},
         {5}},
        {"over-long lines",
         "[canusb]\nserial = CU000001\n#" + std::string(4095, '-') + "\n[interface]\nport = 1\nname = " +
             std::string(4090, 'n') + "\n[interface]\nport = 2\n[kvaser]\nchannel = 0\n",
         "Brivane: libIFCan: {conf}:7: line longer than 4096 bytes\n",
         {"CU000001"},
         {2},
         {0}},
        {"log is a FIFO",
         "[canusb]\nserial = CU000001\nlog = pipe\n[canusb]\nserial = CU000002\nlog = frames.log\n",
         "Brivane: libcanusbdrv: {conf}:4: cannot read the log {folder}/pipe: not a regular file (a FIFO)\n",
         {"CU000002"},
         {},
         {}},
        {"logs are links",
         "[interface]\nport = 1\nlog = pipe.link\n[interface]\nport = 2\nlog = frames.link\n",
         "Brivane: libIFCan: {conf}:4: cannot read the log {folder}/pipe.link: not a regular file (a link to a FIFO)\n",
         {},
         {2},
         {}},
        {"log is a device",
         "[kvaser]\nchannel = 0\nlog = /dev/zero\n[kvaser]\nchannel = 1\n",
         "Brivane: libcanlib32: {conf}:4: cannot read the log /dev/zero: not a regular file (a character device)\n",
         {},
         {},
         {1}},
        {"call log is a FIFO nobody reads",
         "calllog = pipe\n[canusb]\nserial = CU000001\n",
         "Brivane: libcanusbdrv: {conf}:2: cannot write the call log {folder}/pipe: No such device or address\n"
         "Brivane: libIFCan: {conf}:2: cannot write the call log {folder}/pipe: No such device or address\n"
         "Brivane: libcanlib32: {conf}:2: cannot write the call log {folder}/pipe: No such device or address\n",
         {"CU000001"},
         {},
         {}},
        {"names with control characters",
         "[canusb]\nserial = CU000001\nlog = a\x1b[2Jb\rc.log\n[canusb]\nserial = CU000002\n",
         "Brivane: libcanusbdrv: {conf}:4: cannot read the log {folder}/a\\x1B[2Jb\\x0Dc.log: No such file or "
         "directory\n",
         {"CU000002"},
         {},
         {}},
        {"outside every device",
         "speed = 500\n[can]\nport = 1\n[canusb\nserial = CU000001\n[interface]\nport = 1\n",
         "Brivane: libcanusbdrv: {conf}:2: unknown key \"speed\" before the first section\n"
         "Brivane: libcanusbdrv: {conf}:3: unknown section [can] (expected canusb, interface or kvaser)\n"
         "Brivane: libcanusbdrv: {conf}:5: a section line must end with \"]\"\n"
         "Brivane: libIFCan: {conf}:2: unknown key \"speed\" before the first section\n"
         "Brivane: libIFCan: {conf}:3: unknown section [can] (expected canusb, interface or kvaser)\n"
         "Brivane: libcanlib32: {conf}:2: unknown key \"speed\" before the first section\n"
         "Brivane: libcanlib32: {conf}:3: unknown section [can] (expected canusb, interface or kvaser)\n",
         {},
         {1},
         {}},
    };
    // A fresh VirtualBus for each case keeps the files and call log of one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::VirtualBus bus;
        // frames.log holds one well-formed frame, so a log naming it, directly or through
        // frames.link, reads without a message.
        const std::string frames = bus.File("frames.log", "(1.000000) can0 100#01\n");
        // The FIFO and both links exist in every case; only cases whose description names them use
        // them.
        const testsupport::Fifo fifo(bus.Folder() + "/pipe");
        std::filesystem::create_symlink(frames, bus.Folder() + "/frames.link");
        std::filesystem::create_symlink(fifo.Path(), bus.Folder() + "/pipe.link");
        bus.Describe(c.description);
        // Capture starts just before Discover, so only the messages of the three searches are
        // compared.
        testing::internal::CaptureStderr();
        const Found found = Discover();
        const std::string messages = testing::internal::GetCapturedStderr();
        // The description is written as canbus1.conf in the bus folder, and {conf} in the expected
        // lines stands for that path.
        const std::string conf = bus.Folder() + "/canbus1.conf";
        EXPECT_EQ(messages, Replaced(Replaced(c.messages, "{conf}", conf), "{folder}", bus.Folder()));
        EXPECT_EQ(found.canusb, c.canusb);
        EXPECT_EQ(found.interface, c.interface);
        EXPECT_EQ(found.kvaser, c.kvaser);
    }
}

// Missing, or no regular file (a FIFO would block, a device never end): no devices, and one line
// from each library the first time.
TEST(BusDescription, UnreadableDescriptionMeansNoDevicesAndSaysSoOnce) {
    // Keys before the first section and unknown sections are reported by all three libraries, but
    // an unclosed "[canusb" line only by libcanusbdrv, and the serial under it is not listed.
    testsupport::VirtualBus bus;
    const testsupport::Fifo fifo(bus.Folder() + "/pipe.conf");
    const struct {
        std::string path;
        const char* reason;
        std::string shown;  // the path as the line shows it: control characters as \xHH
    } cases[] = {
        {bus.Folder() + "/absent.conf", "No such file or directory", bus.Folder() + "/absent.conf"},
        {fifo.Path(), "not a regular file (a FIFO)", fifo.Path()},
        {"/dev/zero", "not a regular file (a character device)", "/dev/zero"},
        {bus.Folder() + "/two\nlines.conf", "No such file or directory", bus.Folder() + "/two\\x0Alines.conf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ::setenv("BRIVANE_CANBUS", c.path.c_str(), 1);
        testing::internal::CaptureStderr();
        // There are two searches in a row. Both list nothing, yet each library writes its line
        // only once, so the expected text also checks that the second call stays silent.
        const Found first = Discover();
        const Found second = Discover();
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(first.canusb.empty() && first.interface.empty() && first.kvaser.empty());
        EXPECT_TRUE(second.canusb.empty() && second.interface.empty() && second.kvaser.empty());
        // For /dev/zero the line reads ": /dev/zero: cannot read the bus description: not a
        // regular file (a character device)" after the library name, with no line number because
        // no line was read.
        const std::string reason = ": " + c.shown + ": cannot read the bus description: " + c.reason + "\n";
        EXPECT_EQ(messages,
                  "Brivane: libcanusbdrv" + reason + "Brivane: libIFCan" + reason + "Brivane: libcanlib32" + reason);
    }
}

TEST(BusDescription, MalformedLogLinesAreSkippedAndCounted) {
    testsupport::VirtualBus bus;
    const std::string log = bus.File("mixed.log",
                                     "(1.000) can0 100#01\n"
                                     "(1.001) can0 101#0\n"
                                     "(1.002) can0 102#02\n"
                                     "garbage\n" +
                                         std::string(100000, '\0') +
                                         "\n"
                                         "(1.003) can0 103#03\n");
    // replay = fast lets the loop take every frame at once instead of waiting for the log's
    // timestamps.
    bus.Describe("[kvaser]\nchannel = 0\nlog = mixed.log\nreplay = fast\n");
    testing::internal::CaptureStderr();
    const cantest::OpenDevice device(cantest::Vendor::Kvaser);
    std::vector<uint32_t> ids;
    while (auto frame = device.Read()) ids.push_back(frame->id);
    // The message carries the log's own path and line number, not the description's.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Brivane: libcanlib32: " + log + ":2: bad data bytes (3 malformed lines skipped)\n");
    EXPECT_THAT(ids, ElementsAre(0x100, 0x102, 0x103));
}

// A changed description is read again, so the second search reports the rewritten contents, not
// what the first search found.
TEST(BusDescription, ReadAgainWhenItChanges) {
    testsupport::VirtualBus bus;
    bus.Describe("[canusb]\nserial = CU000001\n");
    EXPECT_EQ(Discover().canusb, std::vector<std::string>{"CU000001"});
    // Describe leaves the description's path in BRIVANE_CANBUS. The file name after the last slash
    // is rewritten in the bus folder.
    const std::string path = std::getenv("BRIVANE_CANBUS");
    bus.File(path.substr(path.rfind('/') + 1), "[canusb]\nserial = CU000002\n[canusb]\nserial = CU000003\n");
    EXPECT_THAT(Discover().canusb, ElementsAre("CU000002", "CU000003"));
}

}  // namespace
