/*
 * Tests of the AVI writer. Open builds a file with one raw 24-bit video stream the way the
 * recorder does, and frames are written bottom-up. Close releases the stream, then the file, and
 * checks the status each release reports. The tests then measure each file's size and read it back
 * with ffprobe and ffmpeg. Every call runs between AVIFileInit in SetUp and AVIFileExit in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/avi/avi.h"
#include "platform/gdi/bitmap_info.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace avi;
namespace fs = std::filesystem;

constexpr int kWidth = 524;
constexpr int kHeight = 320;
// 524 × 3 = 1,572 bytes, a multiple of 4, so rows need no padding and a frame is exactly row ×
// height bytes.
constexpr int kRow = kWidth * 3;
constexpr LONG kFrameBytes = kRow * kHeight;  // 503,040

// Top-down BGR picture of frame f, as the screen shows it.
std::vector<uint8_t> SourcePixels(int f) {
    std::vector<uint8_t> top_down(static_cast<size_t>(kFrameBytes));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &top_down[static_cast<size_t>(y * kRow + x * 3)];
            // The uint8_t casts wrap every value modulo 256. Blue shifts by 7 per frame and red by
            // 1, so no two frames match. Green is the row number, so rows read back in the wrong
            // order show up.
            p[0] = static_cast<uint8_t>(x + 7 * f);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x * y + f);
        }
    return top_down;
}

// A DIB with a positive height stores its last screen row first, so row y goes to row 319 − y.
// Decoding must undo this for the pixels to match SourcePixels.
std::vector<uint8_t> BottomUp(const std::vector<uint8_t>& top_down) {
    std::vector<uint8_t> rows(top_down.size());
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(&rows[static_cast<size_t>((kHeight - 1 - y) * kRow)], &top_down[static_cast<size_t>(y * kRow)],
                    kRow);
    return rows;
}

struct Recording {
    PAVIFILE file = nullptr;
    PAVISTREAM stream = nullptr;
};

// The recorder's way: the stream of a 524 x 320 screen at 4 frames per second named "Moravilette".
Recording Open(const std::string& path, UINT mode = OF_WRITE | OF_SHARE_DENY_NONE | OF_CREATE) {
    Recording r;
    EXPECT_EQ(AVIFileOpenA(&r.file, path.c_str(), mode, nullptr), AVIERR_OK);
    AVISTREAMINFOA info;
    info.fccType = streamtypeVIDEO;
    info.fccHandler = MakeFourCC('D', 'I', 'B', ' ');
    info.dwScale = 1;
    info.dwRate = 4;
    info.dwQuality = 0xFFFFFFFF;
    info.rcFrame = {0, 0, kWidth, kHeight};
    std::strcpy(info.szName, "Moravilette");
    EXPECT_EQ(AVIFileCreateStream(r.file, &r.stream, &info), AVIERR_OK);
    gdi::BITMAPINFOHEADER format;
    format.biWidth = kWidth;
    format.biHeight = kHeight;
    format.biBitCount = 24;
    format.biSizeImage = static_cast<uint32_t>(kFrameBytes);
    EXPECT_EQ(AVIStreamSetFormat(r.stream, 0, &format, sizeof format), AVIERR_OK);
    return r;
}

void Close(Recording& r) {
    // Both statuses start as failures, so a release that never reports its outcome still fails the
    // checks below.
    os::Status stream_finished = os::Status::Failure("not released"), file_finished = stream_finished;
    // A release returns the references left; 0 means the object is finished.
    EXPECT_EQ(AVIStreamRelease(r.stream, &stream_finished), 0u);
    EXPECT_EQ(AVIFileRelease(r.file, &file_finished), 0u);
    EXPECT_TRUE(stream_finished.ok()) << stream_finished.reason();
    EXPECT_TRUE(file_finished.ok()) << file_finished.reason();
}

// stderr is merged into the output, so any reader error makes the string comparison fail and shows
// the message.
std::string Probe(const std::string& path) {
    return testsupport::RunShell(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_frames,nb_read_frames:stream_tags=title "
        "-of default=noprint_wrappers=1 '" +
        path + "' 2>&1");
}

class Avi : public testing::Test {
protected:
    void SetUp() override { AVIFileInit(); }
    void TearDown() override { AVIFileExit(); }
    testsupport::TempFolder folder{"avi"};
};

TEST_F(Avi, FramesReadBackByAnIndependentReader) {
    const std::string path = folder.Path("Oa26121509-001.avi");
    Recording r = Open(path);
    constexpr int kFrames = 3;
    for (int f = 0; f < kFrames; ++f) {
        const std::vector<uint8_t> bits = BottomUp(SourcePixels(f));
        LONG samples = -1, bytes = -1;
        EXPECT_EQ(AVIStreamWrite(r.stream, f, 1, bits.data(), kFrameBytes, AVIIF_KEYFRAME, &samples, &bytes),
                  AVIERR_OK);
        EXPECT_EQ(samples, 1);
        EXPECT_EQ(bytes, kFrameBytes);
    }
    // Three frames are written but four are counted, so this is the size after one more frame of
    // that many bytes: 252 + 4 × 503,064 = 2,012,508.
    EXPECT_EQ(ProjectedFileSize(r.stream, kFrameBytes), 252 + 4 * (kFrameBytes + 24));
    Close(r);

    // Each frame costs its pixels plus 24 bytes on top of the fixed 252: 252 + 3 × 503,064 =
    // 1,509,444.
    EXPECT_EQ(fs::file_size(path), 252u + kFrames * (kFrameBytes + 24u));
    EXPECT_EQ(Probe(path),
              "codec_name=rawvideo\nwidth=524\nheight=320\npix_fmt=bgr24\nr_frame_rate=4/1\nnb_frames=3\n"
              "nb_read_frames=3\nTAG:title=Moravilette\n");

    const std::string raw = folder.Path("decoded.bgr");
    // The decoder writes the frames top-down, back to back, so frame f starts at f × 503,040.
    testsupport::RunShell("ffmpeg -v error -y -i '" + path + "' -f rawvideo -pix_fmt bgr24 '" + raw + "'");
    const std::string bytes = testsupport::ReadFile(raw);
    const std::vector<uint8_t> decoded(bytes.begin(), bytes.end());
    ASSERT_EQ(decoded.size(), static_cast<size_t>(kFrames) * kFrameBytes);
    for (int f = 0; f < kFrames; ++f) {
        const std::vector<uint8_t> source = SourcePixels(f);
        EXPECT_TRUE(std::equal(source.begin(), source.end(), decoded.begin() + static_cast<long>(f) * kFrameBytes))
            << "frame " << f;
    }
}

TEST_F(Avi, NoFramesIsAValidVideo) {
    const std::string path = folder.Path("empty.avi");
    Recording r = Open(path);
    Close(r);
    // With no frames the file is only the fixed 252 bytes.
    EXPECT_EQ(fs::file_size(path), 252u);
    // No error from the reader; it shows a count of no frames as N/A.
    EXPECT_EQ(Probe(path),
              "codec_name=rawvideo\nwidth=524\nheight=320\npix_fmt=bgr24\nr_frame_rate=4/1\nnb_frames=N/A\n"
              "nb_read_frames=N/A\nTAG:title=Moravilette\n");
}

TEST_F(Avi, RefusalsAndReleaseOrder) {
    const std::string path = folder.Path("a.avi");
    Recording r = Open(path);
    const std::vector<uint8_t> bits = BottomUp(SourcePixels(0));
    LONG samples = -1;
    PAVISTREAM second = nullptr;
    AVISTREAMINFOA info;
    info.fccType = streamtypeVIDEO;
    info.dwScale = info.dwRate = 1;
    // Only one stream per file is allowed, and a refused stream leaves the out pointer null.
    EXPECT_EQ(AVIFileCreateStream(r.file, &second, &info), AVIERR_UNSUPPORTED);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(AVIStreamSetFormat(r.stream, 0, bits.data(), 40), AVIERR_UNSUPPORTED);  // set once

    // A lost frame leaves no gap; an earlier position cannot be rewritten; a file never passes 2 GiB.
    EXPECT_EQ(AVIStreamWrite(r.stream, 5, 1, bits.data(), kFrameBytes, AVIIF_KEYFRAME, &samples, nullptr), AVIERR_OK);
    // Positions only move forward: after position 5, position 0 is refused and reports no samples
    // written.
    EXPECT_EQ(AVIStreamWrite(r.stream, 0, 1, bits.data(), kFrameBytes, AVIIF_KEYFRAME, &samples, nullptr),
              AVIERR_BADPARAM);
    EXPECT_EQ(samples, 0);
    // The file already holds one frame, so a frame of nearly 2 GiB would carry it past
    // kMaxFileBytes.
    EXPECT_EQ(AVIStreamWrite(r.stream, 1, 1, bits.data(), kMaxFileBytes - 300, AVIIF_KEYFRAME, nullptr, nullptr),
              AVIERR_BADSIZE);

    // The stream holds the file: releasing the file first leaves it open until the stream goes.
    EXPECT_EQ(AVIFileRelease(r.file), 1u);
    EXPECT_EQ(AVIStreamRelease(r.stream), 0u);
    // The frame written at position 5 occupies one frame's space, not six, so lost positions leave
    // no gap.
    EXPECT_EQ(fs::file_size(path), 252u + kFrameBytes + 24u);
    EXPECT_NE(Probe(path).find("nb_read_frames=1"), std::string::npos);

    // A refusal tells why beside its code.
    PAVIFILE file = nullptr;
    os::Status opened;
    // OF_CREATE_NEW_ONLY refuses an existing file with EEXIST, and the checks after it confirm the
    // file is left as it was.
    EXPECT_EQ(AVIFileOpenA(&file, path.c_str(), OF_WRITE | OF_CREATE | OF_CREATE_NEW_ONLY, nullptr, &opened),
              AVIERR_FILEOPEN);
    EXPECT_EQ(opened.reason(), std::strerror(EEXIST));
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(fs::file_size(path), 252u + kFrameBytes + 24u);
    // A missing folder is not created; the open fails with ENOENT.
    EXPECT_EQ(AVIFileOpenA(&file, folder.Path("missing/b.avi").c_str(), OF_WRITE | OF_CREATE, nullptr, &opened),
              AVIERR_FILEOPEN);
    EXPECT_EQ(opened.reason(), std::strerror(ENOENT));
    // Writing without OF_CREATE is a flag error rather than an open failure.
    EXPECT_EQ(AVIFileOpenA(&file, path.c_str(), OF_WRITE, nullptr, &opened), AVIERR_BADFLAGS);
    EXPECT_FALSE(opened.ok());

    // Once the library is shut down every open fails. Init is called again so TearDown's
    // AVIFileExit stays paired.
    AVIFileExit();
    EXPECT_EQ(AVIFileOpenA(&file, folder.Path("c.avi").c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_ERROR);
    AVIFileInit();
}

// The disk fills up between the last frame and the close: the index does not fit. The release
// that finishes the file says so, whichever of the two comes last.
TEST_F(Avi, ALastReleaseThatCannotWriteTheIndexSaysSo) {
    // Both release orders are run, because whichever release comes last writes the index.
    for (const bool stream_last : {false, true}) {
        SCOPED_TRACE(stream_last ? "stream released last" : "file released last");
        const std::string path = folder.Path(stream_last ? "stream_last.avi" : "file_last.avi").string();
        Recording r = Open(path);
        const std::vector<uint8_t> bits = BottomUp(SourcePixels(0));
        ASSERT_EQ(AVIStreamWrite(r.stream, 0, 1, bits.data(), kFrameBytes, AVIIF_KEYFRAME, nullptr, nullptr),
                  AVIERR_OK);
        os::Status first = os::Status::Failure("not released"), last = first;
        // The start values differ from the expected ones, so a count that is never assigned cannot
        // pass.
        ULONG first_left = 2, last_left = 1;
        {
            // The limit holds only inside this block, and both releases run under it.
            const testsupport::FileSizeLimit full_disk(252 + kFrameBytes + 8);  // the index's header, no entry
            first_left = stream_last ? AVIFileRelease(r.file, &first) : AVIStreamRelease(r.stream, &first);
            last_left = stream_last ? AVIStreamRelease(r.stream, &last) : AVIFileRelease(r.file, &last);
        }
        // A file released first still has its stream, so one reference is left; a stream released
        // first finishes at once.
        EXPECT_EQ(first_left, stream_last ? 1u : 0u);  // the stream still holds the file
        EXPECT_TRUE(first.ok()) << first.reason();
        EXPECT_EQ(last_left, 0u);
        // The last release reports that the file would grow too large.
        EXPECT_EQ(last.reason(), std::strerror(EFBIG));
    }
}

TEST_F(Avi, WriteBeforeTheFormatIsRefused) {
    PAVIFILE file = nullptr;
    PAVISTREAM stream = nullptr;
    ASSERT_EQ(AVIFileOpenA(&file, folder.Path("d.avi").c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
    AVISTREAMINFOA info;
    info.fccType = streamtypeVIDEO;
    info.dwScale = info.dwRate = 1;
    ASSERT_EQ(AVIFileCreateStream(file, &stream, &info), AVIERR_OK);
    const char byte = 0;
    // A stream whose format was never set refuses any write.
    EXPECT_EQ(AVIStreamWrite(stream, 0, 1, &byte, 1, AVIIF_KEYFRAME, nullptr, nullptr), AVIERR_BADFORMAT);
    // The stream is released before the file, so each release finishes its object.
    AVIStreamRelease(stream);
    AVIFileRelease(file);
}

}  // namespace
