#include "scope/video_recorder.h"

#include <QString>
#include <cstring>
#include <string>
#include <utility>

#include "platform/win/file_system.h"
#include "platform/win/message_box.h"

namespace scope {
namespace {

constexpr avi::DWORD kFramesPerSecond = 4;
constexpr char kStreamName[] = "Moravilette";
const avi::LONG kFrameBytes =
    static_cast<avi::LONG>(gdi::DibRowBytes(VideoRecorder::kFrameWidth, 24) * VideoRecorder::kFrameHeight);

// A plain box that leaves the receive session running.
void ReportPlain(const QString& text) { win::MsgBoxNoWait(text, win::vbOKOnly, QString()); }

const QString kVideoNotSaved = QStringLiteral("動画ファイルを保存できませんでした。");

avi::AVISTREAMINFOA StreamInfo() {
    avi::AVISTREAMINFOA info;
    info.fccType = avi::streamtypeVIDEO;
    info.fccHandler = avi::MakeFourCC('D', 'I', 'B', ' ');
    info.dwScale = 1;
    info.dwRate = kFramesPerSecond;
    info.dwQuality = 0xFFFFFFFF;  // the default quality
    info.rcFrame = {0, 0, VideoRecorder::kFrameWidth, VideoRecorder::kFrameHeight};
    std::memcpy(info.szName, kStreamName, sizeof kStreamName);
    return info;
}

}  // namespace

VideoRecorder::VideoRecorder(int32_t frames_per_file, int64_t max_file_bytes)
    : AVI_Frame_MAX(frames_per_file), max_file_bytes_(max_file_bytes) {
    gdi::BITMAPINFOHEADER& format = AVI_BitmapInfo.bmiHeader;
    format.biWidth = kFrameWidth;
    format.biHeight = kFrameHeight;
    format.biBitCount = 24;
    format.biCompression = gdi::BI_RGB;
    format.biSizeImage = static_cast<uint32_t>(kFrameBytes);
}

VideoRecorder::~VideoRecorder() { AVI_Close(); }

void VideoRecorder::AVI_Start(Oscilloscope& osc) {
    failures_.Rearm();
    frame_loss_told_ = false;
    Open(osc);
}

void VideoRecorder::Open(Oscilloscope& osc) {
    if (IsOpen()) AVI_Close();
    AVI_Frame_Count = 0;
    osc.t_Recorder_timer = 0;
    osc.t_Recorder_timer_MAX = kRecorderPeriodMs;
    const avi::AVISTREAMINFOA info = StreamInfo();

    avi::AVIFileInit();
    avi::PAVIFILE file = nullptr;
    const avi::UINT mode = avi::OF_WRITE | avi::OF_SHARE_DENY_NONE | avi::OF_CREATE | avi::OF_CREATE_NEW_ONLY;
    os::Status created;
    if (avi::AVIFileOpenA(&file, osc.fa_FilePass.c_str(), mode, nullptr, &created) != avi::AVIERR_OK) {
        failures_.Tell("cannot create the video file", kVideoNotSaved, osc.fa_FilePass, created.reason());
        avi::AVIFileExit();
        return;
    }
    avi::PAVISTREAM stream = nullptr;
    if (avi::AVIFileCreateStream(file, &stream, &info) != avi::AVIERR_OK) {
        const avi::ULONG left = avi::AVIFileRelease(file);
        if (left != 0) ReportPlain(QString::number(left));
        avi::AVIFileExit();
        return;
    }
    // A file whose headers cannot be written (a full disk) could hold no frame: it goes, as a file
    // that could not be created.
    if (avi::AVIStreamSetFormat(stream, 0, &AVI_BitmapInfo.bmiHeader, sizeof AVI_BitmapInfo.bmiHeader, &created) !=
        avi::AVIERR_OK) {
        avi::AVIStreamRelease(stream);
        avi::AVIFileRelease(file);
        win::DeleteFile(osc.fa_FilePass);
        failures_.Tell("cannot create the video file", kVideoNotSaved, osc.fa_FilePass, created.reason());
        avi::AVIFileExit();
        return;
    }
    AVI_File = file;
    AVI_Stream = stream;
    path_ = osc.fa_FilePass;
    AVI_MemDC = gdi::CreateCompatibleDC(nullptr);
    AVI_DIB = gdi::CreateDIBSection(nullptr, &AVI_BitmapInfo, gdi::DIB_RGB_COLORS, &AVI_Bits, nullptr, 0);
    AVI_OldBitmap = gdi::SelectObject(AVI_MemDC, AVI_DIB);
}

bool VideoRecorder::CopyScreen(const gdi::Picture& screen) {
    if (screen.Width() == kFrameWidth && screen.Height() == kFrameHeight)
        return gdi::BitBlt(AVI_MemDC, 0, 0, kFrameWidth, kFrameHeight, screen.hDC(), 0, 0, gdi::SRCCOPY) != 0;
    gdi::Picture scaled(kFrameWidth, kFrameHeight);
    scaled.SetImage(screen.Image().scaled(kFrameWidth, kFrameHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return gdi::BitBlt(AVI_MemDC, 0, 0, kFrameWidth, kFrameHeight, scaled.hDC(), 0, 0, gdi::SRCCOPY) != 0;
}

int32_t VideoRecorder::AVI_AddFrame(Oscilloscope& osc, const gdi::Picture& screen,
                                    const common::LocalTime& Graph_SystemTime) {
    if (!IsOpen() || !CopyScreen(screen)) return -1;
    if (avi::ProjectedFileSize(AVI_Stream, kFrameBytes) > max_file_bytes_) {
        Roll(osc, Graph_SystemTime);
        if (!IsOpen() || !CopyScreen(screen)) return -1;
    }
    os::Status frame_written;
    const avi::HRESULT written = avi::AVIStreamWrite(AVI_Stream, AVI_Frame_Count, 1, AVI_Bits, kFrameBytes,
                                                     avi::AVIIF_KEYFRAME, nullptr, nullptr, &frame_written);
    // A frame that did not fit (a full disk) is left out and the next one is tried again; the
    // loss is told once per recording, not for each of the frames that a full disk costs.
    if (written == avi::AVIERR_FILEWRITE && !frame_loss_told_) {
        frame_loss_told_ = true;
        failures_.Tell("cannot write a frame of the video file", kVideoNotSaved, path_, frame_written.reason());
    }
    ++AVI_Frame_Count;
    if (AVI_Frame_Count >= AVI_Frame_MAX) Roll(osc, Graph_SystemTime);
    return written == avi::AVIERR_OK ? 0 : -1;
}

void VideoRecorder::Roll(Oscilloscope& osc, const common::LocalTime& Graph_SystemTime) {
    AVI_Close();
    osc.Make_FileName(CaptureKind::kVideo, Graph_SystemTime, NameSearch::kNoEvents);
    Open(osc);
}

void VideoRecorder::AVI_Close() {
    if (!IsOpen()) return;
    gdi::SelectObject(AVI_MemDC, AVI_OldBitmap);
    gdi::DeleteDC(AVI_MemDC);
    gdi::DeleteObject(AVI_DIB);
    AVI_MemDC = nullptr;
    AVI_DIB = nullptr;
    AVI_OldBitmap = nullptr;
    AVI_Bits = nullptr;
    FinishFile();
}

void VideoRecorder::FinishFile() {
    if (!IsOpen()) return;
    // Closed before anything is told: telling may show a box, and the program may end in it.
    const avi::ULONG stream_left = avi::AVIStreamRelease(std::exchange(AVI_Stream, nullptr));
    os::Status finished;
    const avi::ULONG file_left = avi::AVIFileRelease(std::exchange(AVI_File, nullptr), &finished);
    avi::AVIFileExit();
    if (stream_left != 0) ReportPlain(QString("AVIStreamRelease Error:%1").arg(stream_left));
    if (file_left != 0) ReportPlain(QString::number(file_left));
    // A file that could not be finished (a full disk) lacks its index or its final lengths, so
    // players may not show it whole.
    if (!finished) failures_.Tell("cannot finish the video file", kVideoNotSaved, path_, finished.reason());
}

}  // namespace scope
