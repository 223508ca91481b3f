#pragma once
#include <cstdint>

// One frame as a vendor read delivers it.
struct ReceivedFrame {
    int32_t id = 0;
    uint8_t extended = 0;
    uint8_t length = 0;
    uint8_t data[8] = {};
    double device_ms = 0;  // the device's time stamp in milliseconds
};
