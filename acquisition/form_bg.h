#pragma once
#include "acquisition/acquisition_window.h"

// The hidden acquisition window of the channel panels. Its tick decodes the shown channels,
// writes values, statistics and receive lamps into the panel, and samples the data log.
class FormBG : public AcquisitionWindow {
    Q_OBJECT
public:
    using AcquisitionWindow::AcquisitionWindow;

    // The lamp of a channel whose newer frame was shown, RGB(100, 255, 100); black otherwise.
    static constexpr int32_t kLampOn = 0x0064FF64;
    static constexpr int32_t kLampOff = 0;

protected:
    void TickBody() override;

private:
    void RefreshPanel();
};
