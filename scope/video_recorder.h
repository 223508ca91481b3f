#pragma once
#include <cstdint>
#include <string>

#include "common/date_text.h"
#include "platform/avi/avi.h"
#include "platform/gdi/bitmap_info.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"
#include "scope/capture_failures.h"
#include "settings/oscilloscope.h"

namespace scope {

// The video recorder of the free-run display: uncompressed 24-bit frames of the screen at four
// frames per second in an AVI file named by the model's video family (fa_FilePass). Frames are
// 524 x 320 pixels whatever the screen's size (a screen of another size is scaled to it). A file
// holds at most frames_per_file frames and stays below max_file_bytes; then the recording goes on
// in a file with the next name. Failures of the library are shown in boxes without icon that do
// not stop the program; a file that cannot be created, frames that cannot be written (a full
// disk: they are left out, and the recording goes on in the same file) and a file that cannot be
// finished are told once per recording in such a box, each also on standard error.
class VideoRecorder {
public:
    static constexpr int32_t kFrameWidth = 524;
    static constexpr int32_t kFrameHeight = 320;
    static constexpr int32_t kFramesPerFile = 4000;
    static constexpr int64_t kRecorderPeriodMs = 200;

    explicit VideoRecorder(int32_t frames_per_file = kFramesPerFile, int64_t max_file_bytes = avi::kMaxFileBytes);
    ~VideoRecorder();
    VideoRecorder(const VideoRecorder&) = delete;
    VideoRecorder& operator=(const VideoRecorder&) = delete;

    bool IsOpen() const { return AVI_File != nullptr; }

    // Starts a recording: opens a new file at osc.fa_FilePass (never replacing one) and restarts
    // the recorder timing (period 200 ms, the next sample only takes the reference time). A file
    // that cannot be created leaves no recording open.
    void AVI_Start(Oscilloscope& osc);

    // Appends the screen as one key frame: 0, or -1 when nothing or not all went in (also while no
    // recording is open). Graph_SystemTime dates the next file when this one is full.
    int32_t AVI_AddFrame(Oscilloscope& osc, const gdi::Picture& screen, const common::LocalTime& Graph_SystemTime);

    // Finishes the file and frees the frame. Does nothing while no recording is open.
    void AVI_Close();
    // Finishes the file alone (its index and lengths), once, touching no picture: how a recording
    // ends when the program ends without its windows; AVI_Close does it too.
    void FinishFile();

private:
    void Open(Oscilloscope& osc);
    void Roll(Oscilloscope& osc, const common::LocalTime& Graph_SystemTime);
    bool CopyScreen(const gdi::Picture& screen);

    const int32_t AVI_Frame_MAX;
    const int64_t max_file_bytes_;
    avi::PAVIFILE AVI_File = nullptr;
    avi::PAVISTREAM AVI_Stream = nullptr;
    std::string path_;  // of the open file
    gdi::BITMAPINFO AVI_BitmapInfo{};
    gdi::HDC AVI_MemDC = nullptr;
    gdi::HGDIOBJ AVI_OldBitmap = nullptr;
    void* AVI_Bits = nullptr;
    gdi::HBITMAP AVI_DIB = nullptr;
    int32_t AVI_Frame_Count = 0;
    CaptureFailures failures_;
    bool frame_loss_told_ = false;
};

}  // namespace scope
