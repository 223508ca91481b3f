// Device selection over the combined list, against the driver libraries on a test bus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <type_traits>

#include "acquisition/form_view.h"
#include "can/device_selection.h"
#include "can/discovery.h"
#include "can/driver_api.h"
#include "can/shared_objects.h"
#include "settings/elm327_info.h"
#include "tests/support/virtual_bus.h"

namespace {

using testing::ElementsAre;

// Every monitor window can be the window a selection writes to.
static_assert(std::is_base_of_v<HardwareTextSink, FormView> && std::is_abstract_v<FormView>);

// A HardwareTextSink that only keeps the last text written; it starts at "Nothing", so a selection
// that writes no text leaves that word visible.
class TextBox : public HardwareTextSink {
public:
    std::string HardwareText() const override { return text; }
    void SetHardwareText(const std::string& value) override { text = value; }
    std::string text = "Nothing";
};

// The start-up objects after a search of the current bus.
struct Selection : SharedObjects {
    // The three vendor searches run here in this order and fill device plus each vendor's data
    // objects. The VirtualBus must therefore be described before a Selection is built.
    Selection() : SharedObjects{ELM327_Info("/tmp")} {
        Find_CANUSB(device, CAN_d);
        Find_InterfaceCAN(device, IfCan_u, IfCan_d);
        Find_KvaserCAN(device, kvCan_u, kvCan_d);
    }
    // Select_Device reads the position from the combo-box field set here. Positions count over the
    // combined list of all vendors, starting at 1.
    int32_t Select(int32_t position) {
        device.t_CmbBOX_device_SelectNo = position;
        return Select_Device(window, device, CAN_u, CAN_d, IfCan_u, IfCan_d, kvCan_u, kvCan_d);
    }

    TextBox window;
};

// Two CANUSB, three Interface and two Kvaser devices, so positions 1–2 are CANUSB, 3–5 Interface
// and 6–7 Kvaser. The last device of each vendor carries extreme values (revision 0xFFFFFFFF,
// serial 0x80000001) to show how they print: -1, -2147483647.
const char* const kTwoThreeTwo =
    "[canusb]\nserial = CU000001\nversion = V1011\n"
    "[canusb]\nserial = CU000002\nversion = HW 2.0 SW 1.3\n"
    "[interface]\nport = 2\ndevice_id = 0x12F3\nsubsystem_id = 0x2094\nrevision_id = 3\nchannel_number = 2\n"
    "physical_layer = 1\n"
    "[interface]\nport = 5\ndevice_id = 0x12F4\nsubsystem_id = 0x2094\nrevision_id = 1\nchannel_number = 1\n"
    "[interface]\nport = 9\ndevice_id = 0x12F7\nsubsystem_id = 0x2094\nrevision_id = 0xFFFFFFFF\n"
    "[kvaser]\nchannel = 0\nserial = 12345\nfirmware = 3.1.537\nean = 73-30130-00683-2\n"
    "[kvaser]\nchannel = 3\nserial = 0x80000001\nfirmware = 0x00FF00A080000000\nean = 0x000A000000000009\n";

TEST(DeviceSelection, PicksVendorAndPositionAndWritesTheHardwareText) {
    testsupport::VirtualBus bus;
    bus.Describe(kTwoThreeTwo);
    Selection s;
    // The number of calls the searches made; the final loop checks only the calls that come after
    // it.
    const size_t searched = bus.Calls().size();
    struct Case {
        int32_t position;
        int32_t result;
        int32_t vendor;
        const char* text;
    };
    // The cases run in order on one Selection. Positions 8 (past the end) and 0 return 0 with
    // vendor 0 and leave the text of the previous case in place.
    const Case cases[] = {
        {2, 1, 1, "HW 2.0 SW 1.3"},
        {1, 1, 1, "V1011"},
        {3, 1, 2, "Interface PCI-485120 RevID:3 ch:2 高速CAN対応"},
        {4, 1, 2, "Interface PCI-485220 RevID:1 ch:1"},
        {5, 1, 2, "Interface  RevID:-1 ch:0"},
        {6, 1, 3, "P/N：73-30130-00683-2  S/N：12345  FW：3.1.537"},
        {7, 1, 3, "P/N：A0-00000-00000-9  S/N：-2147483647  FW：255.160.-2147483648"},
        {8, 0, 0, "P/N：A0-00000-00000-9  S/N：-2147483647  FW：255.160.-2147483648"},
        {0, 0, 0, "P/N：A0-00000-00000-9  S/N：-2147483647  FW：255.160.-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(s.Select(c.position), c.result);
        EXPECT_EQ(s.device.t_select_Vender, c.vendor);
        EXPECT_EQ(s.window.text, c.text);
    }
    // These hold what the last selection of each vendor left. Position 1 was the last CANUSB pick,
    // position 5 is the third Interface entry, and position 7 is the second Kvaser entry.
    EXPECT_EQ(s.CAN_d.CAN_USB_SelectNo, 1);
    EXPECT_EQ(s.CAN_d.CAN_USB_SelectSerial, "CU000001");
    EXPECT_EQ(s.CAN_d.CAN_USB_Version, "V1011");
    EXPECT_EQ(s.IfCan_d.Interface_CAN_SelectNo, 3);
    EXPECT_EQ(s.kvCan_d.KvCAN_SelectNo, 2);
    // Each CANUSB selection opens the adapter at 500 kbit/s for its version and closes it again.
    EXPECT_THAT(bus.Calls("canusb_Close"), ElementsAre("canusb_Close canusb:CU000002 handle=1 -> 1",
                                                       "canusb_Close canusb:CU000001 handle=2 -> 1"));
    EXPECT_EQ(bus.Calls("canusb_Open").front(),
              "canusb_Open canusb:CU000002 bitrate=500 code=0x00000000 mask=0xFFFFFFFF flags=1 -> 1");
    // Interface and Kvaser entries are not opened: after the search only CANUSB calls and
    // channel-data queries follow.
    const auto calls = bus.Calls();
    for (size_t i = searched; i < calls.size(); ++i)
        EXPECT_TRUE(calls[i].starts_with("canusb_") || calls[i].starts_with("canGetChannelData ")) << calls[i];
}

TEST(DeviceSelection, DriverFailuresShowInResultAndText) {
    struct Case {
        const char* description;
        int32_t result;
        int32_t vendor;
        const char* text;
    };
    const Case cases[] = {
        {"[canusb]\nserial = CU000001\nversion = V1\nfail = canusb_Open\n", 0, 1, "Nothing"},
        {"[canusb]\nserial = CU000001\nversion = V1\nfail = canusb_VersionInfo\n", 1, 1, "???"},
        {"[canusb]\nserial = CU000001\nversion = V1\nfail = canusb_Close\n", -3, 1, "V1"},
        {"[kvaser]\nchannel = 0\nserial = 7\nfirmware = 1.2.3\nean = 1-00002-00003-4\nfail = canGetChannelData\n", 1, 3,
         "P/N：0-00000-00000-0  S/N：0  FW：0.0.0"},
        {"[interface]\nport = 4\ndevice_id = 0x12F3\nsubsystem_id = 0x2094\nfail = CanGetPortInformation\n", 1, 2,
         "Interface  RevID:0 ch:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        testsupport::VirtualBus bus;
        bus.Describe(c.description);
        Selection s;
        EXPECT_EQ(s.Select(1), c.result);
        EXPECT_EQ(s.device.t_select_Vender, c.vendor);
        EXPECT_EQ(s.window.text, c.text);
    }
}

// With BRIVANE_CANBUS removed and the driver folder set to the build's drivers directory, the
// search finds one device of each vendor. The captured stderr must stay empty for the whole run,
// searches and reads included.
TEST(ShippedBus, OneDeviceOfEachVendorWithTraffic) {
    ::unsetenv("BRIVANE_CANBUS");
    const testsupport::SpecialFolders drivers("", "", BRIVANE_BIN_DIR "/drivers");
    testing::internal::CaptureStderr();
    Selection s;
    const char* const texts[] = {"HW 1.0 SW 1.3", "Interface PCI-485120 RevID:3 ch:1 高速CAN対応",
                                 "P/N：73-30130-00683-2  S/N：12345  FW：3.1.537"};
    for (int32_t position = 1; position <= 3; ++position) {
        EXPECT_EQ(s.Select(position), 1);
        EXPECT_EQ(s.window.text, texts[position - 1]);
    }
    EXPECT_EQ(s.CAN_d.CAN_USB_FindSerialNo(1), "LW4C1N7K");
    EXPECT_EQ(s.kvCan_d.Kvaser_DevdName(0), "Kvaser CAN channel 0");
    // The first frame of the sample is due at once.
    const int32_t channel = can::canOpenChannel(0, 128);
    can::canBusOn(channel);
    int32_t id = 0;
    uint8_t data[8];
    uint32_t length = 0, flags = 0, time = 0;
    EXPECT_EQ(can::canRead(channel, &id, data, &length, &flags, &time), 0);
    EXPECT_EQ(id, 0x0C0);
    can::canClose(channel);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
