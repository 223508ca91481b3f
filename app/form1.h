#pragma once
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/window_registry.h"
#include "can/canusb.h"
#include "can/device_lists.h"
#include "can/hardware_text_sink.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"
#include "can/shared_objects.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"

namespace app {

// The start-up window, never shown. It owns the shared objects for the whole run, holds the master
// device list, the hardware-information text of the selected device and the connect and
// disconnect button faces that the monitor windows copy, and writes the settings at the end.
class Form1 : public QWidget, public HardwareTextSink, public SharedObjects {
public:
    explicit Form1(WindowRegistry& registry);
    ~Form1() override;

    // The start-up procedure: objects defaulted, library and drivers checked, settings loaded,
    // terms of use asked for once, devices searched and listed, the first one selected, the
    // spreadsheet application measured and the monitor window of the view setting opened.
    // False after a fatal problem, whose message it has shown: the program then ends.
    bool Startup_Init();

    // Stops the start-up at its next step, without a message, when the user's session ends while
    // it runs: the terms dialog's wait ends as by Cancel. Startup_Init then answers false.
    void StopStartup();

    // The exit handler: writes config.dat, ch_set.dat and os_conf.dat once the terms of use have
    // been accepted. It runs as the start-up window closes at every orderly end of the program, or
    // when the program ends without its windows; it touches none.
    void QueryUnload();

    // TB_ODB_Hard_Version, where the device selection writes the selected device's text.
    std::string HardwareText() const override;
    void SetHardwareText(const std::string& text) override;

    std::unique_ptr<scope::Oscilloscope> OscilloDB;

    QComboBox* Cmb_Serect_Device;
    QLineEdit* TB_ODB_Hard_Version;
    QImage Pic_bt_On_E;
    QImage Pic_bt_On_D;
    QImage Pic_bt_OFF_E;
    QImage Pic_bt_OFF_D;

private:
    bool Fatal(const QString& reason);
    void WaitForTerms();
    void ShowProgress(double fraction);
    void SearchDevices(int32_t drivers);
    void FillDeviceList();
    int32_t SelectDevice();
    void Cmb_Serect_Device_Click();

    WindowRegistry& registry_;
    bool stopping_ = false;
};

}  // namespace app
