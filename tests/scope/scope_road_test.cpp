// The oscilloscope's road through the real program, end to end: the built program runs as a
// process of its own on a virtual X server with the shipped virtual bus, from a program folder
// whose settings accept the terms, choose the oscilloscope view and define six channels of the
// sample traffic. A script connects, copies the screen to the clipboard, takes a snapshot, takes a
// picture of the whole screen, disconnects and closes the program: once in free run with video
// recording, once in trigger mode. The pictures stay in the build folder for people to look at
// (scope_road.png, scope_road_trigger.png).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "settings/oscilloscope.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"
#include "tests/support/shell.h"
#include "tests/support/virtual_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr int kClientHeight = 399;                      // the oscilloscope window's client area, in pixels
constexpr int kScreenWidth = 524, kScreenHeight = 320;  // the oscilloscope screen
constexpr QRgb kChannelColours[] = {0xFFFFFF00, 0xFF80FF80, 0xFFFF00FF, 0xFF00FFFF, 0xFFE0E0E0, 0xFFFF8000};

// A signal of the sample traffic and where its trace lies on the screen.
struct Channel {
    int32_t id, extended, start_byte, length, conversion;
    double factor, offset, volts_per_division;
    int32_t ground_division;
};

class ScopeRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped bus, with the driver calls logged so the script knows when it is connected.
        std::ifstream shipped(fs::path(BRIVANE_BIN_DIR) / "drivers" / "canbus.conf");
        std::ofstream(root_ / "bus.conf") << "calllog = " << (root_ / "calls.log").string() << "\n" << shipped.rdbuf();
        fs::copy_file(fs::path(BRIVANE_BIN_DIR) / "drivers" / "canbus_sample.log", root_ / "canbus_sample.log");
    }

    // Engine speed, vehicle speed, throttle, steering angle, coolant and battery voltage, each
    // scaled to stay on the grid.
    // `change` adjusts the oscilloscope settings; captures go to the program folder.
    void EarlierSettings(const std::function<void(scope::Oscilloscope&)>& change = {}) {
        const Channel channels[] = {
            {0x0C0, 0, 1, 16, 0, 0.25, 0, 1000, 1}, {0x1A0, 0, 1, 16, 0, 0.01, 0, 20, 1},
            {0x0C0, 0, 4, 8, 0, 0.4, 0, 20, 0},     {0x2F0, 0, 1, 16, 2, 0.1, 0, 90, 4},
            {0x0C0, 0, 3, 8, 0, 1, -40, 20, 2},     {0x18FEF100, 1, 1, 16, 0, 0.001, 0, 5, 3},
        };
        const testsupport::SpecialFolders folders(program_.string(), "", "");
        ELM327_Info earlier(program_.string());
        scope::Oscilloscope oscilloscope;
        oscilloscope.Param_ALL_Default();
        earlier.t_TERMS_OF_USE = 1;
        earlier.t_ViewCh = 6;
        earlier.t_LogSaveFormat = 2;
        for (int16_t i = 0; i < 6; ++i) {
            const Channel& c = channels[i];
            earlier.ch_Enable(i) = 1;
            earlier.ch_CanID(i) = c.id;
            earlier.ch_CanExtend(i) = c.extended;
            earlier.ch_StartByte(i) = c.start_byte;
            earlier.ch_StartBit(i) = 1;
            earlier.ch_DataLength(i) = c.length;
            earlier.ch_Conversion(i) = c.conversion;
            earlier.ch_multiply(i) = c.factor;
            earlier.ch_addition(i) = c.offset;
            oscilloscope.sch_Volt_div(i + 1) = c.volts_per_division;
            oscilloscope.sch_GND_div(i + 1) = c.ground_division;
        }
        oscilloscope.sch_time_div = 500;
        oscilloscope.sch_time_div_unit = 0;
        oscilloscope.t_LogSaveFilePath_mode = 0;
        if (change) change(oscilloscope);
        FileSaveSystem::Save_config(earlier);
        FileSaveSystem::Save_ch_set(earlier);
        FileSaveSystem::Save_os_conf(earlier, oscilloscope);
    }

    // Runs the road; the picture of the whole screen goes to the build folder under `screenshot`.
    // Answers that picture.
    QImage Drive(const std::string& screenshot) {
        const fs::path picture = fs::path(BRIVANE_BUILD_DIR) / screenshot;
        fs::remove(picture);
        testsupport::RunOnVirtualScreen(
            folder_, root_ / "bus.conf", BRIVANE_SOURCE_DIR "/tests/scope/scope_road.sh",
            {QString::fromStdString(folder_.Executable().string()),
             QString::fromStdString((root_ / "calls.log").string()), QString::number(kClientHeight),
             QString::fromStdString(picture.string()), QString::fromStdString(Clipboard().string())});
        return QImage(QString::fromStdString(picture.string()));
    }

    fs::path Clipboard() const { return root_ / "clipboard.png"; }

    // The one capture file of the program folder whose name starts with prefix.
    fs::path CaptureFile(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(program_))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        EXPECT_EQ(found.size(), 1u) << prefix;
        return found.empty() ? fs::path() : found.front();
    }

    testsupport::ProgramFolder folder_{"scope_road"};
    const fs::path& root_ = folder_.Root();
    const fs::path program_ = folder_.Program();
};

// Pixels of a colour inside the grid of the oscilloscope screen, on a picture of the whole screen or
// of the oscilloscope screen alone: its top grid line's left end is the first pixel of the grid's colour; the legends
// and texts lie outside the grid.
int InGrid(const QImage& picture, QRgb colour) {
    constexpr QRgb kGridGreen = 0xFF006400;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != kGridGreen) continue;
            int pixels = 0;
            for (int gy = y + 1; gy < y + 240 && gy < picture.height(); ++gy)
                for (int gx = x + 1; gx < x + 510 && gx < picture.width(); ++gx)
                    pixels += picture.pixel(gx, gy) == colour;
            return pixels;
        }
    return 0;
}

// A snapshot file: a 24-bit bitmap of the screen, read back by Qt's reader.
QImage ReadSnapshot(const fs::path& path) {
    const std::string bytes = testsupport::ReadFile(path);
    EXPECT_EQ(bytes.size(), 503'094u) << path;
    if (bytes.size() < 54) return {};
    const auto field = [&](size_t at, size_t size) {
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, size);
        return value;
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(field(10, 4), 54u) << "pixels right after the headers";
    EXPECT_EQ(field(18, 4), uint32_t{kScreenWidth});
    EXPECT_EQ(field(22, 4), uint32_t{kScreenHeight});
    EXPECT_EQ(field(28, 2), 24u) << "bits per pixel";
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP");
}

// The last frame of a video, decoded by ffmpeg.
QImage LastFrame(const fs::path& video) {
    constexpr size_t kFrameBytes = size_t{kScreenWidth} * kScreenHeight * 3;
    const std::string raw =
        testsupport::RunShell("ffmpeg -v error -i '" + video.string() + "' -f rawvideo -pix_fmt rgb24 -");
    if (raw.size() < kFrameBytes) return {};
    const QImage frame(reinterpret_cast<const uchar*>(raw.data() + raw.size() - kFrameBytes), kScreenWidth,
                       kScreenHeight, kScreenWidth * 3, QImage::Format_RGB888);
    return frame.convertToFormat(QImage::Format_RGB32);
}

// Every channel's trace shows on the grid of the picture.
void ShowsEveryTrace(const QImage& picture, const char* what) {
    ASSERT_FALSE(picture.isNull()) << what;
    for (const QRgb colour : kChannelColours)
        EXPECT_GE(InGrid(picture, colour), 100) << what << " " << std::hex << colour;
}

// A video of the screen that ffprobe reads whole: its stream as recorded, and at least `frames`
// frames (one each 200 ms).
void ExpectVideoOfTheScreen(const fs::path& video, int frames) {
    const std::string probe = testsupport::RunShell(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_frames,nb_read_frames -of "
        "default=noprint_wrappers=1 '" +
        video.string() + "' 2>&1");
    EXPECT_EQ(probe.substr(0, probe.find("nb_frames=")),
              "codec_name=rawvideo\nwidth=524\nheight=320\npix_fmt=bgr24\nr_frame_rate=4/1\n");
    const size_t in_header = probe.find("nb_frames="), read = probe.find("nb_read_frames=");
    ASSERT_NE(read, std::string::npos) << probe;
    // An unfinished file counts "N/A" frames in its header.
    const int read_frames = std::atoi(probe.c_str() + read + 15);
    EXPECT_GE(read_frames, frames) << probe;
    EXPECT_EQ(std::atoi(probe.c_str() + in_header + 10), read_frames) << "the header counts the frames the file holds";
}

// Free run with video recording: the traces show live, the video holds frames of them, and the
// screen copy and the snapshot hold the screen.
TEST_F(ScopeRoad, FreeRunDrawsLiveTracesRecordsAndCaptures) {
    EarlierSettings([](scope::Oscilloscope& o) { o.t_Recorder = 1; });
    ShowsEveryTrace(Drive("scope_road.png"), "screen");
    EXPECT_TRUE(fs::exists(program_ / "os_conf.dat")) << "the settings written at the end";

    const fs::path video = CaptureFile("Oa");
    ExpectVideoOfTheScreen(video, 5);
    ShowsEveryTrace(LastFrame(video), "last video frame");

    const QImage copied(QString::fromStdString(Clipboard().string()));
    EXPECT_EQ(copied.size(), QSize(kScreenWidth, kScreenHeight));
    ShowsEveryTrace(copied, "clipboard");
    ShowsEveryTrace(ReadSnapshot(CaptureFile("Os")), "snapshot");
}

// Trigger mode on the engine speed: the capture around the trigger position shows, and its
// completion saves a trigger snapshot.
TEST_F(ScopeRoad, TriggerModeCapturesAndSavesItsSnapshot) {
    EarlierSettings([](scope::Oscilloscope& o) {
        o.sch_Trigger(1) = 1;
        o.sch_Ch_Snapshot(1) = 1;
        o.sch_time_div = 100;
    });
    const QImage screen = Drive("scope_road_trigger.png");
    ASSERT_FALSE(screen.isNull());
    EXPECT_GE(InGrid(screen, kChannelColours[0]), 100);
    int marker = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) marker += screen.pixel(x, y) == 0xFFFF0000;
    EXPECT_GT(marker, 20) << "the trigger marker";

    const QImage trigger_snapshot = ReadSnapshot(CaptureFile("Ot"));
    ASSERT_FALSE(trigger_snapshot.isNull());
    EXPECT_GE(InGrid(trigger_snapshot, kChannelColours[0]), 100);
    EXPECT_EQ(ReadSnapshot(CaptureFile("Os")).size(), QSize(kScreenWidth, kScreenHeight));
}

// The X server ends while the oscilloscope records in free run (the window goes with it): the video
// is finished all the same, its header and index whole, and the settings files are written again.
TEST_F(ScopeRoad, DisplayLostWhileRecordingFinishesTheVideo) {
    EarlierSettings([](scope::Oscilloscope& o) { o.t_Recorder = 1; });
    const auto earlier = fs::last_write_time(program_ / "os_conf.dat");
    testsupport::RunWithItsOwnScreen(
        folder_, root_ / "bus.conf", BRIVANE_SOURCE_DIR "/tests/scope/display_loss_road.sh",
        {QString::fromStdString(folder_.Executable().string()), QString::fromStdString((root_ / "calls.log").string()),
         QString::number(kClientHeight)});
    ExpectVideoOfTheScreen(CaptureFile("Oa"), 5);
    ShowsEveryTrace(LastFrame(CaptureFile("Oa")), "last video frame");
    for (const char* name : {"config.dat", "ch_set.dat", "os_conf.dat"})
        EXPECT_GT(fs::last_write_time(program_ / name), earlier) << name;
}

}  // namespace
