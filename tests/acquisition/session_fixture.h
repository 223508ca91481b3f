#pragma once
// A channel panel's receive session on a virtual bus of the test's own: the real driver
// libraries, a test panel, the settings, the vendor objects with the first device of each
// vendor selected, and message boxes answered by the test.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/form_bg.h"
#include "settings/elm327_info.h"
#include "tests/acquisition/first_devices.h"
#include "tests/acquisition/temp_folders.h"
#include "tests/support/fake_monitor.h"
#include "tests/support/seams.h"
#include "tests/support/virtual_bus.h"

namespace sessiontest {

// Either acquisition window: Session for the channel panels' FormBG, SessionOf<FormBG_OS> for
// the oscilloscope's.
template <class Window>
class SessionOf : public FirstDevices {
public:
    SessionOf() : FirstDevices("SER00001") {
        device.t_LogSaveFormat = 2;
        device.t_ViewCh = 4;
        panel.device = &device;
        bg.device = &device;
        bg.obj_Form = &panel;
    }
    SessionOf(const SessionOf&) = delete;
    SessionOf& operator=(const SessionOf&) = delete;

    // A bus with the first device of each vendor (CANUSB "SER00001", Interface port 1, Kvaser
    // channel 0), each with the same keys.
    void Describe(const std::string& keys) {
        bus.Describe("[canusb]\nserial = SER00001\nversion = V1\n" + keys + "\n[interface]\nport = 1\n" + keys +
                     "\n[kvaser]\nchannel = 0\n" + keys + "\n");
    }

    // Defines channel i as a 16-bit field from the first data byte of the given frame.
    void DefineChannel(int32_t i, int32_t id, int32_t extended, int32_t enabled, int32_t analysis) {
        device.ch_CanID(i) = id;
        device.ch_CanExtend(i) = extended;
        device.ch_Enable(i) = enabled;
        device.ch_analysis(i) = analysis;
        device.ch_StartByte(i) = 1;
        device.ch_StartBit(i) = 1;
        device.ch_DataLength(i) = 16;
    }

    // One session as the connect handler runs it: RxFlag 1, then the vendor's session call. The
    // disconnect comes once `until` holds (checked every 10 ms), or after 10 s at the latest;
    // while lamps are lit it comes just after a tick, never in the same event pass as one.
    int32_t Run(
        Vendor vendor, std::function<bool()> until = [] { return true; }) {
        QElapsedTimer waited;
        waited.start();
        QTimer disconnect;
        QObject::connect(&disconnect, &QTimer::timeout, [&] {
            const bool after_tick = !panel.last_lamp.isValid() || panel.last_lamp.elapsed() < 15;
            if ((until() && after_tick) || waited.elapsed() > 10000) panel.RxFlag = 0;
        });
        disconnect.start(10);
        return FirstDevices::Session(bg, panel, vendor);
    }

    testsupport::VirtualBus bus;
    TempFolders folders{"session"};  // after the bus, which resets the special folders
    ELM327_Info device{folders.Program()};
    testsupport::FakeMonitor panel{8};
    Window bg;
    testsupport::LocalTimeSource clock = testsupport::FixedLocalTime({2024, 1, 15, 13, 5, 9, 0});
    testsupport::MessageBoxes boxes;
};
using Session = SessionOf<FormBG>;

}  // namespace sessiontest
