#pragma once
#include <cstdint>
#include <functional>

#include "common/date_text.h"
#include "platform/gdi/picture.h"
#include "settings/oscilloscope.h"

namespace scope {

// The three pictures of the oscilloscope screen, all of one size: PIC_Graph, what the user sees;
// PIC_Graph_BG1, where a frame is composed on a copy of the background; PIC_Graph_BG2, the static
// background. The user never sees a half-drawn frame: PIC_Graph only receives finished images.
class ScreenPictures {
public:
    ScreenPictures(int32_t width, int32_t height);

    gdi::Picture PIC_Graph;
    gdi::Picture PIC_Graph_BG1;
    gdi::Picture PIC_Graph_BG2;

    // Called whenever PIC_Graph has received a new image (the window repaints then).
    std::function<void()> shown;

    // A new frame: the background becomes the picture being composed; answers its context.
    gdi::HDC BeginFrame();
    // Copies the strip x .. x + width - 1 over the picture's height back from the background,
    // wiping what a frame drew outside the grid.
    void RestoreBackground(const Oscilloscope& osc, int32_t x, int32_t width);
    // The composed frame, or the bare background, becomes the screen.
    void ShowFrame();
    void ShowBackground();

private:
    void Show(const gdi::Picture& picture);
};

// The window's state that the displays share: the local time of the latest free-run frame or
// trigger (the date of capture names), and a trigger snapshot waiting for the next sample.
struct FrameState {
    common::LocalTime Graph_SystemTime;
    int32_t trig_Snapshot_Pending = 0;
};

// Frame texts: "yyyy/MM/dd hh:mm:ss.mmm" of a time record.
std::string FrameTimeText(const common::LocalTime& time);

}  // namespace scope
