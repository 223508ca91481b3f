/*
 * Serves the monitor windows through the window registry. Shared objects, device entries, hardware
 * text and button faces are read from the start-up window, Form1, found by name; dialogs are
 * loaded with an owner window, and the program ends through a callback given at construction.
 * Until SetDialogOwner is called, ShowVersion passes a null owner.
 */
#include "app/monitor_windows.h"

#include <QComboBox>
#include <QLineEdit>

#include "acquisition/form_bg.h"
#include "app/form1.h"
#include "platform/ui/owned_dialog.h"

namespace app {
namespace {

WindowName SettingsWindow(MonitorHost::Settings dialog) {
    switch (dialog) {
        case MonitorHost::Settings::Common: return WindowName::FormCommonSetting;
        case MonitorHost::Settings::Channel: return WindowName::FormOption1;
        case MonitorHost::Settings::Oscilloscope: return WindowName::FormGraphSetting;
    }
    // Reached only for a value outside the enumeration, which falls back to the common settings
    // dialog.
    return WindowName::FormCommonSetting;
}

}  // namespace

ProgramMonitorHost::ProgramMonitorHost(WindowRegistry& registry, std::function<void()> end_program)
    : registry_(registry), end_program_(std::move(end_program)) {}

// Dereferenced without a check, so every query below requires Form1 to be loaded in the registry.
Form1& ProgramMonitorHost::StartupWindow() const { return *registry_.Find<Form1>(WindowName::Form1); }

SharedObjects& ProgramMonitorHost::Shared() { return StartupWindow(); }

std::vector<std::string> ProgramMonitorHost::DeviceEntries() const {
    const QComboBox* list = StartupWindow().Cmb_Serect_Device;
    std::vector<std::string> entries;
    // Copied in list order, so entry i here is combo index i.
    for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdString());
    return entries;
}

std::string ProgramMonitorHost::StartupHardwareText() const {
    return StartupWindow().TB_ODB_Hard_Version->text().toStdString();
}

QImage ProgramMonitorHost::ButtonFace(Face face) const {
    const Form1& form1 = StartupWindow();
    switch (face) {
        case Face::ConnectEnabled: return form1.Pic_bt_On_E;
        case Face::ConnectDisabled: return form1.Pic_bt_On_D;
        case Face::DisconnectEnabled: return form1.Pic_bt_OFF_E;
        case Face::DisconnectDisabled: return form1.Pic_bt_OFF_D;
    }
    // Reached only for a face outside the enumeration; the answer is a null image.
    return {};
}

FormBG& ProgramMonitorHost::AcquisitionWindow() { return *registry_.Load<FormBG>(WindowName::FormBG); }

bool ProgramMonitorHost::AcquisitionTicking() const {
    for (const WindowName name : {WindowName::FormBG, WindowName::FormBG_OS}) {
        // Either acquisition window counts: a loaded one ticks when its view timer is enabled or a
        // tick is running, and windows not loaded are skipped.
        const auto* acquisition = registry_.Find<::AcquisitionWindow>(name);
        if (acquisition != nullptr && (acquisition->TimerBackView.isEnabled() || acquisition->TickRunning()))
            return true;
    }
    return false;
}

void ProgramMonitorHost::SetDialogOwner(FormView& window) { owner_ = &window; }

// The About box takes the settings and its place from the window that owns the dialogs.
void ProgramMonitorHost::ShowVersion() { registry_.Load<QWidget>(WindowName::FormVersion, owner_)->show(); }

void ProgramMonitorHost::OpenSettings(Settings dialog, FormView& owner) {
    // Loaded with the calling window as its owner and shown over that window.
    registry_.Load<ui::OwnedDialog>(SettingsWindow(dialog), &owner)->showOverOwner();
}

void ProgramMonitorHost::EndProgram() { end_program_(); }

}  // namespace app
