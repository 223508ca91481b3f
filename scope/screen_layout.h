#pragma once
#include <cstdint>

#include "settings/oscilloscope.h"

namespace scope {

// Sizes of a picture in pixels from twips: twips / twips per pixel in single precision, halves to even.
int32_t PicturePixels(int32_t twips, float twips_per_pixel);

// Pixel arithmetic of the screen is done in 64 bits and brought back into the 32-bit range this way,
// so settings from a damaged file put a mark far outside the picture instead of wrapping around.
int32_t SaturateToInt32(int64_t value);

// The first two steps of every background drawing: decides Oscillo_mode (trigger mode when any
// channel 1 .. t_ch_MAX has its trigger on, shown or not) and writes the layout of a back picture
// of width x height pixels into the model: grid, legend places, ground offsets, trigger position,
// and in free-run mode with panorama snapshots the panorama period (restarting its timing).
void LayoutScreen(Oscilloscope& osc, int32_t width, int32_t height);

// y of the ground mark of a channel: ground division 0 on the bottom grid line, each further
// division one grid width higher.
int32_t GroundMarkY(const Oscilloscope& osc, int32_t channel);

}  // namespace scope
