#pragma once
#include <QPointer>
#include <functional>

#include "app/window_registry.h"
#include "monitor/monitor_host.h"

namespace app {

class Form1;

// What the monitor windows take from the running program: the start-up window's shared objects,
// device list, hardware text and button faces, the windows they reach by name through the
// registry, and the end of the program.
class ProgramMonitorHost final : public MonitorHost {
public:
    ProgramMonitorHost(WindowRegistry& registry, std::function<void()> end_program);

    SharedObjects& Shared() override;
    std::vector<std::string> DeviceEntries() const override;
    std::string StartupHardwareText() const override;
    QImage ButtonFace(Face face) const override;
    FormBG& AcquisitionWindow() override;
    bool AcquisitionTicking() const override;
    void SetDialogOwner(FormView& window) override;
    void ShowVersion() override;
    void OpenSettings(Settings dialog, FormView& owner) override;
    void EndProgram() override;

private:
    Form1& StartupWindow() const;

    WindowRegistry& registry_;
    std::function<void()> end_program_;
    FormView* owner_ = nullptr;
};

}  // namespace app
