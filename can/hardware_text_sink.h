#pragma once
#include <string>

// A window with the hardware-information box TB_ODB_Hard_Version: the start-up window and every
// monitor window. The device selection writes the chosen device's text there.
class HardwareTextSink {
public:
    virtual std::string HardwareText() const = 0;
    virtual void SetHardwareText(const std::string& text) = 0;

protected:
    ~HardwareTextSink() = default;
};
