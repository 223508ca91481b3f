#pragma once
#include <QImage>
#include <string>
#include <vector>

#include "can/shared_objects.h"

class FormBG;
class FormView;

// What a monitor window takes from the program around it: the start-up window's shared objects,
// device list, hardware text and button faces, the windows it reaches by name, and the end of
// the program.
class MonitorHost {
public:
    enum class Face { ConnectEnabled, ConnectDisabled, DisconnectEnabled, DisconnectDisabled };
    // The settings dialogs of the Tools menu: "共通設定(&S)", "Ch設定", and the oscilloscope window's
    // "オシロスコープ設定".
    enum class Settings { Common, Channel, Oscilloscope };

    virtual SharedObjects& Shared() = 0;
    // The entries of the start-up window's device list, and its hardware-information text.
    virtual std::vector<std::string> DeviceEntries() const = 0;
    virtual std::string StartupHardwareText() const = 0;
    virtual QImage ButtonFace(Face face) const = 0;

    // The channel panels' acquisition window, loaded at its first use.
    virtual FormBG& AcquisitionWindow() = 0;
    // True while the tick of either acquisition window runs or is armed.
    virtual bool AcquisitionTicking() const = 0;

    // Makes the window the owner (obj_Form) of the help, settings and About windows, also of
    // those loaded later.
    virtual void SetDialogOwner(FormView& window) = 0;
    // Shows the About box.
    virtual void ShowVersion() = 0;
    // Shows a new settings dialog over the window whose menu asked for it; the window waits
    // disabled until the dialog closes.
    virtual void OpenSettings(Settings dialog, FormView& owner) = 0;

    // Ends the program once a monitor window has accepted its close: every other window is
    // destroyed in order, the start-up window last (which saves the settings).
    virtual void EndProgram() = 0;

protected:
    ~MonitorHost() = default;
};
