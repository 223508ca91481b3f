/*
 * Tests the screen captures of the oscilloscope: bitmap snapshots, clipboard copies, session
 * videos and panorama bitmaps, including the failure paths. Each test drives the screen through
 * Sample, lets the screen or a VideoRecorder write files into the program folder, then reads them
 * back with readers independent of the code under test (ffprobe and ffmpeg, a Python interpreter,
 * Qt) and compares their bytes with Bgr of what the screen showed. Failures come from seams that
 * cap file sizes or make the folder read-only, and are checked through captured standard error and
 * the recorded message boxes. File names derive from the fixture's fixed local time, so names such
 * as Os26121509-001 are predictable.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/events.h"
#include "scope/video_recorder.h"
#include "tests/scope/screen_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/seams.h"
#include "tests/support/shell.h"

namespace {

namespace fs = std::filesystem;
using scope::CaptureKind;
using scope::NameSearch;
using testsupport::RunShell;

// Bytes of one top-down BGR frame without row padding: 524 * 3 * 320 = 503,040. A 1,572-byte row
// is already a multiple of 4, so bitmap rows need no padding either.
constexpr int kFrameBytes = 524 * 3 * 320;

// Stream facts of the first video stream, with ffprobe's errors merged into the answer so that an
// unreadable file fails the comparison with its message instead of an empty string.
std::string Probe(const std::string& path) {
    return RunShell(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames "
        "-of default=noprint_wrappers=1 '" +
        path + "' 2>&1");
}

// The exact text Probe gives for a video of the 524 x 320 screen holding `frames` frames, in the
// order ffprobe prints the fields.
std::string ProbeOf(int frames) {
    return "codec_name=rawvideo\nwidth=524\nheight=320\npix_fmt=bgr24\nr_frame_rate=4/1\nnb_read_frames=" +
           std::to_string(frames) + "\n";
}

// The frames of a video decoded by an independent reader, top-down BGR.
std::vector<std::string> DecodedFrames(const std::string& path) {
    // The quoting assumes the path holds no single quote, which holds for the temporary folders
    // the fixture makes.
    const std::string raw = RunShell("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt bgr24 -");
    std::vector<std::string> frames;
    // Any trailing bytes shorter than a whole frame are dropped, so a truncated last frame shows
    // up as a missing frame in the count check.
    for (size_t at = 0; at + kFrameBytes <= raw.size(); at += kFrameBytes)
        frames.push_back(raw.substr(at, kFrameBytes));
    return frames;
}

// Lays an image out the way ffmpeg's bgr24 output and the Python script's output do: rows from the
// top, three bytes per pixel in blue, green, red order, with no padding.
std::string Bgr(const QImage& image) {
    std::string bytes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            bytes += {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)), static_cast<char>(qRed(c))};
        }
    return bytes;
}

class Recording : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Prepares the screen for sampling; a test that changes t_Recorder or the time base calls
        // it again so that the new setting takes effect.
        screen->draw_Graph_zero(*osc, *device);
    }

    // One free-run sample at time t with values that differ from sample to sample.
    void Sample(double t) {
        // Each channel k gets sin(t / 300 + k) + k, so the six traces differ from each other and
        // from one sample time to the next; a frame taken at the wrong time therefore fails the
        // pixel comparison.
        for (int16_t k = 0; k < 6; ++k) table->CAN11_Value(k) = std::sin(t / 300.0 + k) + k;
        screen->Run_Graph(*osc, t);
    }

    // Uses gtest's stderr capture, which cannot be nested, so an action must not capture on its
    // own.
    std::string ReadStderrOf(const std::function<void()>& action) {
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }
};

// The header is 503,094 - 503,040 = 54 bytes, which matches the pixel offset the script prints;
// the last number it prints, 503,040, is the pixel data size.
TEST_F(Recording, SnapshotIsATwentyFourBitBitmapOfTheScreen) {
    Sample(1000);
    Sample(1030);
    screen->SaveSnapshot(*osc);
    // 26121509 is the fixture's time as two-digit year, month, day and hour (2026-12-15, 9
    // o'clock); 001 is the first number of that hour.
    const std::string path = program + "/Os26121509-001.bmp";
    ASSERT_EQ(osc->f_FilePass, path);
    EXPECT_EQ(fs::file_size(path), 503'094u);
    // Read back by Debian's interpreter with nothing but struct: the header, then the pixels.
    const std::string script =
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "sig,size,off=struct.unpack_from('<2sI4xI',d,0)\n"
        "hs,w,h,planes,bpp,comp,img=struct.unpack_from('<IiiHHII',d,14)\n"
        "print(sig.decode(),size,off,hs,w,h,planes,bpp,comp,img)\n"
        "row=(w*3+3)//4*4\n"
        "out=b''.join(d[off+(h-1-y)*row:off+(h-1-y)*row+w*3] for y in range(h))\n"
        "open(sys.argv[2],'wb').write(out)\n";
    // The script flips the bottom-up rows of the bitmap into top-down order and writes them here,
    // so they compare byte for byte with Bgr of the screen.
    const std::string raw = root + "/snapshot.bgr";
    EXPECT_EQ(
        RunShell(std::string(DEBIAN_PYTHON) + " -c \"$(cat <<'PY'\n" + script + "PY\n)\" '" + path + "' '" + raw + "'"),
        "BM 503094 54 40 524 320 1 24 0 503040\n");
    EXPECT_EQ(testsupport::ReadFile(raw), Bgr(screen->Screen()));

    // A second snapshot takes the next number instead of replacing the first.
    screen->SaveSnapshot(*osc);
    EXPECT_TRUE(Exists(program + "/Os26121509-002.bmp"));
}

// The counter stands at 9999 and both 9999 and 10000 already exist. The save reports the 10000
// file in exactly one stderr line and leaves its content as it was, and the folder still holds
// only the two files.
TEST_F(Recording, CaptureFilesNeverReplaceAnother) {
    osc->f_FileName_Date = "26121509";
    osc->f_FileName_No_L = 9999;
    osc->f_FileName_No_S = "9999";
    Touch(program + "/Os26121509-9999.bmp", "earlier");
    Touch(program + "/Os26121509-10000.bmp", "earlier");
    const std::string err = ReadStderrOf([&] { screen->SaveSnapshot(*osc); });
    EXPECT_NE(err.find(program + "/Os26121509-10000.bmp"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(testsupport::ReadFile(program + "/Os26121509-10000.bmp"), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 2);
}

TEST_F(Recording, ScreenCopyPutsTheComposedImageOnTheClipboard) {
    Sample(1000);
    Sample(1030);
    // Emptied first so that an image left by an earlier test cannot pass the comparison.
    QGuiApplication::clipboard()->clear();
    screen->CopyScreen();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), screen->Screen());
}

// Samples 30 ms apart from `from` up to `to`.
std::vector<double> Every30Ms(double from, double to) {
    std::vector<double> times;
    for (double t = from; t <= to; t += 30) times.push_back(t);
    return times;
}

std::vector<double> Joined(std::vector<double> first, const std::vector<double>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Worked example for "steady": the reference is 100,000, so frames fall due at 100,200, 100,400,
// 100,600 and so on. Each is taken at the first sample not earlier than its due time (100,210,
// 100,420, 100,600), so the due times stay on the 200 ms grid of the reference and do not drift
// with the 30 ms sampling.
TEST_F(Recording, VideoOfASession) {
    // The first due sample only takes the reference time, then a frame each 200 ms. A recorder a
    // whole period late (the ticks stalled) takes one frame and counts on from then, without a
    // burst of frames to catch up.
    const struct {
        const char* name;
        std::vector<double> samples;
        std::vector<double> frame_times;
    } cases[] = {
        {"steady",
         Every30Ms(100'000, 103'000),
         {100'210, 100'420, 100'600, 100'810, 101'020, 101'200, 101'410, 101'620, 101'800, 102'010, 102'220, 102'400,
          102'610, 102'820, 103'000}},
        {"a whole period late",
         Joined(Every30Ms(100'000, 100'300), Every30Ms(101'000, 101'300)),
         {100'210, 101'000, 101'210}},
    };
    // Selects video recording for the sessions begun below.
    osc->t_Recorder = 1;
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->BeginSession(*osc, "");
        ASSERT_TRUE(screen->Recording());
        EXPECT_EQ(osc->t_Recorder_timer, 0);
        EXPECT_EQ(osc->t_Recorder_timer_MAX, 200);
        const std::string path = program + "/Oa26121509-00" + std::to_string(++file) + ".avi";
        EXPECT_EQ(osc->fa_FilePass, path);

        std::map<double, std::string> shown;
        // Sampling while recording must not pump window events; this counter checks that across
        // all samples.
        const long long events = win::DoEventsCalls();
        for (const double t : c.samples) {
            Sample(t);
            shown[t] = Bgr(screen->Screen());
        }
        EXPECT_EQ(win::DoEventsCalls(), events);
        // Ends the recording before EndSession, so the file is finished before the probe reads it.
        screen->Disconnect(*osc, true);
        EXPECT_FALSE(screen->Recording());
        screen->EndSession();

        // For "steady", 15 frames give 252 + 15 * (503,040 + 24) = 7,546,212 bytes.
        EXPECT_EQ(fs::file_size(path), 252u + c.frame_times.size() * (kFrameBytes + 24u));
        EXPECT_EQ(Probe(path), ProbeOf(static_cast<int>(c.frame_times.size())));
        const std::vector<std::string> frames = DecodedFrames(path);
        ASSERT_EQ(frames.size(), c.frame_times.size());
        // shown maps each sample time to the screen at that time, so frame f must equal the screen
        // at its expected frame time.
        for (size_t f = 0; f < frames.size(); ++f) EXPECT_TRUE(frames[f] == shown[c.frame_times[f]]) << f;
    }

    // The next session records into the next file, a video without frames when none fell due.
    screen->BeginSession(*osc, "");
    EXPECT_EQ(osc->fa_FilePass, program + "/Oa26121509-003.avi");
    screen->EndSession();
    // Even with no frames, the file carries a stream header that ffprobe can read.
    EXPECT_EQ(Probe(program + "/Oa26121509-003.avi").find("codec_name=rawvideo"), 0u);
}

// Samples from 1,000 to 1,500 make 1,000 the reference and take frames at 1,210 and 1,410, which
// gives two frames. The video keeps 524 x 320 even though this screen is 655 x 400.
TEST_F(Recording, VideoFramesKeepTheirSizeOnALargerScreen) {
    scope::GraphScreen large(*table, 655, 400);
    large.draw_Graph_zero(*osc, *device);
    osc->t_Recorder = 1;
    large.BeginSession(*osc, "");
    for (double t = 1000; t <= 1500; t += 30) large.Run_Graph(*osc, t);
    large.EndSession();
    EXPECT_EQ(Probe(osc->fa_FilePass), ProbeOf(2));
}

TEST_F(Recording, RefusedVideoFileLeavesNoRecording) {
    osc->t_Recorder = 1;
    // The counter points at a name that already exists, so the session refuses to start a video
    // instead of overwriting that file.
    osc->fa_FileName_Date = "26121509";
    osc->fa_FileName_No_L = 10000;
    osc->fa_FileName_No_S = "10000";
    Touch(program + "/Oa26121509-10000.avi", "earlier");
    const std::string err = ReadStderrOf([&] { screen->BeginSession(*osc, ""); });
    EXPECT_NE(err.find("Oa26121509-10000.avi"), std::string::npos) << err;
    EXPECT_FALSE(screen->Recording());
    for (double t = 1000; t <= 2000; t += 30) Sample(t);  // the recorder asks for frames in vain
    screen->Disconnect(*osc, true);
    screen->EndSession();
    EXPECT_EQ(testsupport::ReadFile(program + "/Oa26121509-10000.avi"), "earlier");
    ASSERT_EQ(boxes.calls.size(), 1u);
    // The box ends with the system's error text, here File exists.
    EXPECT_EQ(boxes.calls[0].prompt, QString::fromStdString("動画ファイルを保存できませんでした。\r\n" + program +
                                                            "/Oa26121509-10000.avi\r\nFile exists"));
}

// Captures that a session cannot create (a folder it may not write into, a disk too full for a
// video's headers) record nothing, and the person at the screen learns it: each file is named on
// standard error, and each session shows one plain box that does not wait. The snapshot button
// answers each click.
TEST_F(Recording, CapturesThatCannotBeCreatedAreToldOncePerSession) {
    const QString video = "動画ファイルを保存できませんでした。";
    const QString bitmap = "画像ファイルを保存できませんでした。";
    const struct {
        const char* name;
        int32_t recorder;
        bool full_disk;  // else a read-only folder
        std::vector<std::string> lines;
        QString box;
    } cases[] = {
        {"video, read-only folder",
         1,
         false,
         {"cannot create the video file " + program + "/Oa26121509-001.avi: Permission denied"},
         video + "\r\n" + QString::fromStdString(program) + "/Oa26121509-001.avi\r\nPermission denied"},
        {"video, full disk",
         1,
         true,
         {"cannot create the video file " + program + "/Oa26121509-001.avi: File too large"},
         video + "\r\n" + QString::fromStdString(program) + "/Oa26121509-001.avi\r\nFile too large"},
        {"panorama, read-only folder",
         2,
         false,
         {"cannot save the screen as " + program + "/Op26121509-001.bmp: Permission denied",
          "cannot save the screen as " + program + "/Op26121509-001.bmp: Permission denied",
          "cannot save the screen as " + program + "/Op26121509-001.bmp: Permission denied"},
         bitmap + "\r\n" + QString::fromStdString(program) + "/Op26121509-001.bmp\r\nPermission denied"},
    };
    // Each case runs two sessions, to show that the box is told once per session and again in the
    // next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        osc->t_Recorder = c.recorder;
        for (int session = 1; session <= 2; ++session) {
            SCOPED_TRACE(session);
            screen->draw_Graph_zero(*osc, *device);
            boxes.calls.clear();
            std::optional<testsupport::ReadOnlyFolder> read_only;
            std::optional<testsupport::FileSizeLimit> full_disk;
            if (c.full_disk) {
                // A 100-byte cap is too small for a video's headers.
                full_disk.emplace(100);
            } else {
                read_only.emplace(program);
            }
            const testsupport::Diagnostics diagnostics;
            screen->BeginSession(*osc, "");
            // With t_Recorder 2 and a 16,000 ms period, 116,000 and 132,000 are due. Together with
            // the last screen that Disconnect saves, that makes three panorama attempts: three
            // stderr lines but one box.
            for (const double t : {100'000, 100'200, 116'000, 132'000}) Sample(t);
            screen->Disconnect(*osc, true);
            screen->EndSession();
            std::vector<std::string> lines;
            for (const std::string& line : c.lines) lines.push_back("Brivane: " + line);
            EXPECT_EQ(diagnostics.Lines(), lines);
            ASSERT_EQ(boxes.calls.size(), 1u);
            EXPECT_EQ(boxes.calls[0].prompt, c.box);
            EXPECT_EQ(boxes.calls[0].style, win::vbOKOnly);
        }
        // Every attempt failed, so nothing may be left behind, not even a partial file.
        EXPECT_TRUE(fs::is_empty(program));
    }

    // Snapshots are told per click: two saves give two lines and two boxes.
    const testsupport::ReadOnlyFolder read_only(program);
    boxes.calls.clear();
    const testsupport::Diagnostics diagnostics;
    screen->SaveSnapshot(*osc);
    screen->SaveSnapshot(*osc);
    EXPECT_EQ(diagnostics.Lines().size(), 2u);
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[1].prompt,
              bitmap + "\r\n" + QString::fromStdString(program) + "/Os26121509-001.bmp\r\nPermission denied");
    EXPECT_TRUE(fs::is_empty(program));
}

// "frames": 3 per file over 7 frames gives 3, 3 and 1. "bytes": the cap fits exactly the headers
// and two frames, so a third frame starts a new file, which gives 2, 2 and 1 for 5 frames.
TEST_F(Recording, FilesRollOverByFrameCountAndBeforeTheSizeLimit) {
    const struct {
        const char* name;
        int32_t frames_per_file;
        int64_t max_bytes;
        int frames;
        std::vector<int> frames_in_files;
    } cases[] = {
        {"frames", 3, avi::kMaxFileBytes, 7, {3, 3, 1}},
        {"bytes", 4000, 252 + 2 * (kFrameBytes + 24), 5, {2, 2, 1}},
    };
    gdi::Picture picture(524, 320);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the date and emptying the folder makes numbering start again at 001 for each
        // case.
        osc->fa_FileName_Date.clear();
        for (const auto& entry : fs::directory_iterator(program)) fs::remove(entry.path());
        scope::VideoRecorder recorder(c.frames_per_file, c.max_bytes);
        osc->Make_FileName(CaptureKind::kVideo, now, NameSearch::kNoEvents);
        recorder.AVI_Start(*osc);
        std::vector<std::string> sent;
        for (int f = 0; f < c.frames; ++f) {
            // Each frame gets its own background colour, so the order of frames across files can
            // be checked.
            picture.SetBackColor(gdi::RGB(f * 30, 255 - f * 30, f));
            picture.Cls();
            sent.push_back(Bgr(picture.Image()));
            EXPECT_EQ(recorder.AVI_AddFrame(*osc, picture, now), 0);
        }
        recorder.AVI_Close();
        size_t at = 0;
        for (size_t file = 0; file < c.frames_in_files.size(); ++file) {
            const std::string path = program + "/Oa26121509-00" + std::to_string(file + 1) + ".avi";
            EXPECT_EQ(Probe(path), ProbeOf(c.frames_in_files[file])) << path;
            for (const std::string& frame : DecodedFrames(path)) EXPECT_TRUE(frame == sent[at++]) << path;
        }
        EXPECT_EQ(at, sent.size());
    }
}

// The disk fills up while a video is recorded, so that its close cannot write the index: the
// file is named on standard error and in a plain box that does not wait.
TEST_F(Recording, AVideoThatCannotBeFinishedIsReported) {
    scope::VideoRecorder recorder;
    osc->Make_FileName(CaptureKind::kVideo, now, NameSearch::kNoEvents);
    recorder.AVI_Start(*osc);
    const std::string path = osc->fa_FilePass;
    const gdi::Picture picture(524, 320);
    ASSERT_EQ(recorder.AVI_AddFrame(*osc, picture, now), 0);
    const testsupport::Diagnostics diagnostics;
    {
        // The cap is lifted when this scope ends, after the close.
        const testsupport::FileSizeLimit full_disk(252 + kFrameBytes);  // the headers and the frame
        recorder.AVI_Close();
    }
    // A failed close still leaves the recorder closed.
    EXPECT_FALSE(recorder.IsOpen());
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt,
              QString::fromStdString("動画ファイルを保存できませんでした。\r\n" + path + "\r\nFile too large"));
    EXPECT_EQ(boxes.calls[0].style, win::vbOKOnly);
    EXPECT_EQ(diagnostics.Lines(),
              std::vector<std::string>{"Brivane: cannot finish the video file " + path + ": File too large"});
}

// The disk fills up during a recording and has room again later: the frames that did not fit
// are left out of the video (the others read back in order), the recording goes on in the same
// file, and the loss is told once: one line on standard error and a plain box that does not wait.
TEST_F(Recording, FramesLostToAFullDiskAreToldOnceAndTheVideoGoesOn) {
    scope::VideoRecorder recorder;
    osc->Make_FileName(CaptureKind::kVideo, now, NameSearch::kNoEvents);
    recorder.AVI_Start(*osc);
    const std::string path = osc->fa_FilePass;
    gdi::Picture picture(524, 320);
    std::vector<std::string> sent;
    const auto add_frame = [&](int f) {
        picture.SetBackColor(gdi::RGB(f * 30, 255 - f * 30, f));
        picture.Cls();
        sent.push_back(Bgr(picture.Image()));
        return recorder.AVI_AddFrame(*osc, picture, now);
    };
    const testsupport::Diagnostics diagnostics;
    EXPECT_EQ(add_frame(0), 0);
    EXPECT_EQ(add_frame(1), 0);
    {
        // Room for the headers, the two frames and part of a third.
        const testsupport::FileSizeLimit full_disk(252 + 2 * (kFrameBytes + 16) + 1000);
        EXPECT_EQ(add_frame(2), -1);
        EXPECT_EQ(add_frame(3), -1);
    }
    EXPECT_EQ(add_frame(4), 0);
    EXPECT_EQ(add_frame(5), 0);
    recorder.AVI_Close();

    EXPECT_EQ(diagnostics.Lines(),
              std::vector<std::string>{"Brivane: cannot write a frame of the video file " + path + ": File too large"});
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt,
              QString::fromStdString("動画ファイルを保存できませんでした。\r\n" + path + "\r\nFile too large"));
    EXPECT_EQ(boxes.calls[0].style, win::vbOKOnly);
    EXPECT_EQ(Probe(path), ProbeOf(4));
    const std::vector<std::string> frames = DecodedFrames(path);
    ASSERT_EQ(frames.size(), 4u);
    for (const auto& [f, sent_frame] : std::vector<std::pair<size_t, size_t>>{{0, 0}, {1, 1}, {2, 4}, {3, 5}})
        EXPECT_TRUE(frames[f] == sent[sent_frame]) << f;
}

TEST_F(Recording, ARecorderThatIsNotOpenIgnoresFramesAndClosing) {
    scope::VideoRecorder recorder;
    gdi::Picture picture(524, 320);
    // Without AVI_Start, adding a frame returns -1, and closing, even twice, writes nothing and
    // shows no box.
    EXPECT_EQ(recorder.AVI_AddFrame(*osc, picture, now), -1);
    recorder.AVI_Close();
    recorder.AVI_Close();
    EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 0);
    EXPECT_TRUE(boxes.calls.empty());
}

// Panorama period of 16,000 ms: 100,000 is the reference; 115,990 is 10 ms short, and 116,000
// writes 001.
TEST_F(Recording, PanoramaBitmapsOncePerScreenWidth) {
    osc->t_Recorder = 2;
    screen->draw_Graph_zero(*osc, *device);
    EXPECT_EQ(osc->t_Recorder_timer_MAX, 16'000);
    Sample(100'000);  // takes the reference time only
    Sample(115'990);
    EXPECT_TRUE(fs::is_empty(program));
    Sample(116'000);
    const QImage first = screen->Screen().copy();
    // This sample is several periods late yet writes only 002, and the timing restarts from
    // 200,000; that is why 215,990 writes nothing and 216,000 writes 003.
    Sample(200'000);  // far behind: one bitmap, then the timing starts again from here
    Sample(200'030);
    Sample(215'990);
    Sample(216'000);
    for (const char* n : {"001", "002", "003"}) EXPECT_TRUE(Exists(program + "/Op26121509-" + n + ".bmp")) << n;
    EXPECT_FALSE(Exists(program + "/Op26121509-004.bmp"));
    EXPECT_EQ(QImage(QString::fromStdString(program + "/Op26121509-001.bmp")).convertToFormat(QImage::Format_RGB32),
              first);

    // Disconnect ends the series with the last screen, dated now, when the window is visible.
    now.hour = 11;
    // With false (the window not visible) no last screen is saved; with true it is saved under the
    // current hour, 11, so the numbering starts at 001 again.
    screen->Disconnect(*osc, false);
    EXPECT_FALSE(Exists(program + "/Op26121511-001.bmp"));
    screen->Disconnect(*osc, true);
    EXPECT_TRUE(Exists(program + "/Op26121511-001.bmp"));
}

TEST_F(Recording, NoPanoramaPeriodFromADamagedTimeBase) {
    osc->t_Recorder = 2;
    // A time division of zero gives no panorama period, so no bitmap is written however long the
    // sampling runs.
    osc->sch_time_div = 0;
    screen->draw_Graph_zero(*osc, *device);
    for (double t = 100'000; t < 101'000; t += 30) Sample(t);
    EXPECT_TRUE(fs::is_empty(program));
}

TEST_F(Recording, SessionStartClearsMemoriesAndPreparesTheSubfolder) {
    osc->t_LogSave_subFolder = 1;
    Sample(1000);
    // The session name is trimmed of its spaces and gets _bmp as the subfolder name. Starting the
    // session clears the memory of the sample taken before it and starts no recording.
    screen->BeginSession(*osc, " run 1 ");
    EXPECT_EQ(osc->Array_mem_time(0), 0.0);
    EXPECT_EQ(osc->f_FolderName, "run 1_bmp");
    EXPECT_FALSE(screen->Recording());
    screen->SaveSnapshot(*osc);
    EXPECT_TRUE(Exists(program + "/run 1_bmp/Os26121509-001.bmp"));
}

}  // namespace
