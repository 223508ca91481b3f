#pragma once
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "acquisition/can_read_db.h"
#include "scope/capture_failures.h"
#include "scope/screen_pictures.h"
#include "scope/video_recorder.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"

namespace scope {

// The oscilloscope screen of the window, without the window: its pictures, the free-run and
// trigger displays, the recorder and the capture buttons' work. The window shows Screen() (and
// repaints when told through SetShownHandler), sets its button faces around CopyScreen and
// SaveSnapshot, and calls the session steps from its connect and disconnect handlers.
class GraphScreen {
public:
    // Pictures of width x height pixels (the screen picture's size); the received-frame table that
    // the oscilloscope feed decodes into is read at every sample.
    GraphScreen(const CAN_ReadDB& Rx_CANDATA, int32_t width, int32_t height);

    // Decides the display mode, lays the screen out and draws the background, which is shown at once.
    void draw_Graph_zero(Oscilloscope& OscilloDB, const ELM327_Info& device);

    // One sample at the millisecond time qx_time, from the oscilloscope feed's tick. Trigger mode:
    // a snapshot waiting from the previous sample is saved, then the trigger display runs. Free-run
    // mode: one frame, then the recorder (a video frame or a panorama bitmap once per period).
    // Never lets the window system process events.
    void Run_Graph(Oscilloscope& OscilloDB, double qx_time);

    // The screen-copy button: the screen as the user sees it goes to the clipboard.
    void CopyScreen() const;
    // The snapshot button: the screen as a bitmap file with the next "Os" name. One that cannot
    // be saved is told on standard error and in a plain box that does not wait, at each click;
    // the bitmaps that a session saves by itself (trigger snapshots, panoramas) once per session.
    void SaveSnapshot(Oscilloscope& OscilloDB);

    // Connect, before the comment check: empties the sample memories, prepares the capture
    // subfolder from the comment as typed, and with video recording on opens the next "Oa" file.
    void BeginSession(Oscilloscope& OscilloDB, const std::string& comment);
    // Disconnect: closes the video file (video recording), or saves a last panorama bitmap when
    // the window is visible (panorama recording).
    void Disconnect(Oscilloscope& OscilloDB, bool window_visible);
    // After the session call returned, on every path: a video file still open is closed.
    void EndSession();
    // The program ends without its windows: a video being recorded is finished, touching no picture.
    void FinishRecording();

    const QImage& Screen() const { return pictures_.PIC_Graph.Image(); }
    void SetShownHandler(std::function<void()> shown) { pictures_.shown = std::move(shown); }
    bool Recording() const { return recorder_.IsOpen(); }

    ScreenPictures& Pictures() { return pictures_; }
    const FrameState& State() const { return state_; }

private:
    void RunRecorder(Oscilloscope& OscilloDB, double qx_time);
    void SaveScreen(const std::string& path, CaptureFailures& failures) const;

    const CAN_ReadDB& table_;
    ScreenPictures pictures_;
    FrameState state_;
    VideoRecorder recorder_;
    CaptureFailures session_bitmap_failures_;
};

}  // namespace scope
