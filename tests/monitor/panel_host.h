#pragma once
// The program around a channel panel in tests: the start-up window's shared objects filled by a
// search of the current bus, its device list, distinct button faces, a real acquisition window,
// and a record of what the panel asked for.
#include <QImage>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/form_bg.h"
#include "acquisition/form_view.h"
#include "can/canusb.h"
#include "can/device_lists.h"
#include "can/discovery.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"
#include "can/shared_objects.h"
#include "monitor/monitor_host.h"
#include "settings/elm327_info.h"

namespace paneltest {

class PanelHost : public MonitorHost, public SharedObjects {
public:
    explicit PanelHost(const std::string& program_folder) : SharedObjects{ELM327_Info(program_folder)} {}
    // Tests delete their hosts through std::unique_ptr, the oscilloscope's derived one too.
    virtual ~PanelHost() = default;

    // Searches the current bus and lists its devices as the start-up window does.
    void SearchDevices() {
        Find_CANUSB(device, CAN_d);
        Find_InterfaceCAN(device, IfCan_u, IfCan_d);
        Find_KvaserCAN(device, kvCan_u, kvCan_d);
        entries.clear();
        for (int16_t i = 1; i <= CAN_d.CAN_USB_FindCount; ++i)
            entries.push_back("CANUSB " + CAN_d.CAN_USB_FindSerialNo(i));
        for (int16_t i = 1; i <= IfCan_d.Interface_CAN_FindCount; ++i)
            entries.push_back("Interface  port:" + std::to_string(IfCan_d.Interface_CAN_FindNo(i)));
        for (int16_t i = 0; i < kvCan_d.Kvaser_FindCount; ++i) entries.push_back(kvCan_d.Kvaser_DevdName(i));
    }

    SharedObjects& Shared() override { return *this; }
    std::vector<std::string> DeviceEntries() const override { return entries; }
    std::string StartupHardwareText() const override { return hardware_text; }

    // Each face a plain picture of its own colour, so a test sees which one a button shows.
    QImage ButtonFace(Face face) const override {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(FaceColour(face));
        return image;
    }
    static QColor FaceColour(Face face) { return QColor::fromHsv(60 * static_cast<int>(face), 200, 200); }

    FormBG& AcquisitionWindow() override {
        if (!acquisition) acquisition = std::make_unique<FormBG>();
        return *acquisition;
    }
    bool AcquisitionTicking() const override {
        return oscilloscope_ticking ||
               (acquisition && (acquisition->TimerBackView.isEnabled() || acquisition->TickRunning()));
    }

    void SetDialogOwner(FormView& window) override { dialog_owner = &window; }
    void ShowVersion() override { ++versions_shown; }
    void OpenSettings(Settings dialog, FormView& owner) override { settings_opened.push_back({dialog, &owner}); }
    void EndProgram() override { ++end_requests; }

    std::vector<std::string> entries;
    std::string hardware_text = "from start-up";
    std::unique_ptr<FormBG> acquisition;

    bool oscilloscope_ticking = false;  // the oscilloscope's acquisition window, as a test sets it
    FormView* dialog_owner = nullptr;
    std::vector<std::pair<Settings, FormView*>> settings_opened;  // each settings dialog asked for, and its owner
    int versions_shown = 0;
    int end_requests = 0;
};

}  // namespace paneltest
