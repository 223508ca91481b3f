/*
 * Connects the screen's pictures, the shared frame state and the recorder to the window's calls.
 * draw_Graph_zero lays out and draws the background, and each sample then goes through Run_Graph,
 * which chooses the trigger or free-run display by Oscillo_mode and, in free run, drives the
 * recorder. Capture names come from Make_FileName with state_.Graph_SystemTime, so they carry the
 * time of the latest frame or trigger, or of the session step that set it just before. Failures of
 * the session's own saves share session_bitmap_failures_, which BeginSession rearms.
 */
#include "scope/graph_screen.h"

#include "common/rounding.h"
#include "platform/gdi/bitmap_file.h"
#include "platform/win/clipboard.h"
#include "platform/win/local_time.h"
#include "scope/background.h"
#include "scope/free_run_display.h"
#include "scope/screen_layout.h"
#include "scope/trigger_display.h"

namespace scope {

GraphScreen::GraphScreen(const CAN_ReadDB& Rx_CANDATA, int32_t width, int32_t height)
    : table_(Rx_CANDATA), pictures_(width, height) {}

void GraphScreen::draw_Graph_zero(Oscilloscope& OscilloDB, const ELM327_Info& device) {
    LayoutScreen(OscilloDB, pictures_.PIC_Graph_BG2.Width(), pictures_.PIC_Graph_BG2.Height());
    BackgroundTexts texts;
    texts.title = device.Application_title2;
    // Channel k takes the device's zero-based comment slot k - 1, and the texts' array is
    // zero-based too.
    for (int16_t k = 1; k <= 6; ++k) texts.comments[static_cast<size_t>(k - 1)] = device.ch_comment(k - 1);
    DrawBackground(OscilloDB, texts, pictures_.PIC_Graph_BG2);
    pictures_.ShowBackground();
}

void GraphScreen::Run_Graph(Oscilloscope& OscilloDB, double qx_time) {
    if (OscilloDB.Oscillo_mode != 0) {
        // A flagged snapshot is saved from the screen as it stands before this sample's trigger
        // display redraws it.
        if (state_.trig_Snapshot_Pending == 1) {
            OscilloDB.Make_FileName(CaptureKind::kTriggerSnapshot, state_.Graph_SystemTime, NameSearch::kNoEvents);
            SaveScreen(OscilloDB.f_FilePass, session_bitmap_failures_);
            state_.trig_Snapshot_Pending = 0;
        }
        draw_trig_Graph(OscilloDB, table_, qx_time, pictures_, state_);
        return;
    }
    // The frame is drawn first, so the recorder below captures this sample's picture and
    // Graph_SystemTime.
    draw_Graph(OscilloDB, table_, qx_time, pictures_, state_);
    RunRecorder(OscilloDB, qx_time);
}

// The first due sample after a reset only takes the reference time; then one action per period.
// A recorder that fell a whole period behind starts again from now instead of catching up in a burst.
// A period that is not positive (a damaged time per division) records nothing rather than a file
// per sample.
void GraphScreen::RunRecorder(Oscilloscope& OscilloDB, double qx_time) {
    if (OscilloDB.t_Recorder != 1 && OscilloDB.t_Recorder != 2) return;
    if (OscilloDB.t_Recorder_timer_MAX <= 0) return;
    const auto period_passed = [&] {
        return qx_time - static_cast<double>(OscilloDB.t_Recorder_timer) >=
               static_cast<double>(OscilloDB.t_Recorder_timer_MAX);
    };
    if (!period_passed()) return;
    // Example with a 3000 ms period and the timer at 10000: at 13000.4 the period has passed and
    // the timer becomes 13000. At 17000 the timer becomes 13000, the period has still passed, and
    // so the timer is reset to 17000.
    const auto now = static_cast<int64_t>(common::RoundHalfEven(qx_time));
    // A timer of 0 marks a reset, which LayoutScreen makes for panorama recording. The check above
    // passes once qx_time reaches one period, and this sample only sets the reference.
    if (OscilloDB.t_Recorder_timer == 0) {
        OscilloDB.t_Recorder_timer = now;
        return;
    }
    OscilloDB.t_Recorder_timer += OscilloDB.t_Recorder_timer_MAX;
    if (period_passed()) OscilloDB.t_Recorder_timer = now;

    // Mode 1 adds the shown picture to the open video, and mode 2 saves it as a bitmap under
    // fp_FilePass.
    if (OscilloDB.t_Recorder == 1) {
        recorder_.AVI_AddFrame(OscilloDB, pictures_.PIC_Graph, state_.Graph_SystemTime);
    } else {
        OscilloDB.Make_FileName(CaptureKind::kPanorama, state_.Graph_SystemTime, NameSearch::kNoEvents);
        SaveScreen(OscilloDB.fp_FilePass, session_bitmap_failures_);
    }
}

void GraphScreen::CopyScreen() const { win::SetClipboardImage(Screen()); }

void GraphScreen::SaveSnapshot(Oscilloscope& OscilloDB) {
    OscilloDB.Make_FileName(CaptureKind::kSnapshot, state_.Graph_SystemTime, NameSearch::kLetEventsRun);
    // This failure record lives only for this click, so a click's failure is not held back by the
    // session's record.
    CaptureFailures this_click;
    SaveScreen(OscilloDB.f_FilePass, this_click);
}

void GraphScreen::BeginSession(Oscilloscope& OscilloDB, const std::string& comment) {
    // After rearming, a failed automatic save in this session is told again.
    session_bitmap_failures_.Rearm();
    OscilloDB.Memory_ALL_Clear();
    OscilloDB.Make_SubFolder(comment);
    if (OscilloDB.t_Recorder != 1) return;
    // The video's name takes the time of connecting rather than a frame time left from an earlier
    // session.
    state_.Graph_SystemTime = win::GetLocalTime();
    OscilloDB.Make_FileName(CaptureKind::kVideo, state_.Graph_SystemTime, NameSearch::kLetEventsRun);
    recorder_.AVI_Start(OscilloDB);
}

void GraphScreen::Disconnect(Oscilloscope& OscilloDB, bool window_visible) {
    // The video is closed whether or not the window is visible. Only the last panorama depends on
    // visibility.
    if (OscilloDB.t_Recorder == 1) recorder_.AVI_Close();
    if (!window_visible || OscilloDB.t_Recorder != 2) return;
    state_.Graph_SystemTime = win::GetLocalTime();
    OscilloDB.Make_FileName(CaptureKind::kPanorama, state_.Graph_SystemTime, NameSearch::kLetEventsRun);
    SaveScreen(OscilloDB.fp_FilePass, session_bitmap_failures_);
}

void GraphScreen::EndSession() { recorder_.AVI_Close(); }

void GraphScreen::FinishRecording() { recorder_.FinishFile(); }

void GraphScreen::SaveScreen(const std::string& path, CaptureFailures& failures) const {
    // On failure, the given record receives the path and the status's reason. A successful save
    // says nothing.
    if (const os::Status saved = gdi::SavePicture(Screen(), path); !saved)
        failures.Tell("cannot save the screen as", QStringLiteral("画像ファイルを保存できませんでした。"), path,
                      saved.reason());
}

}  // namespace scope
