// The oscilloscope's road through the real program, end to end: the built program runs as a
// process of its own on a virtual X server with the shipped virtual bus, from a program folder
// whose settings accept the terms, choose the oscilloscope view and define six channels of the
// sample traffic. A script connects, takes a picture of the screen, disconnects and closes the
// program. The picture stays in the build folder for people to look at (scope_road.png).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "settings/oscilloscope.h"
#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"
#include "tests/support/virtual_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr int kClientHeight = 399;  // the oscilloscope window's client area, in pixels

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
        std::ofstream(root_ / "bus.conf") << "calllog = " << (root_ / "calls.log").string() << "\n"
                                          << shipped.rdbuf();
        fs::copy_file(fs::path(BRIVANE_BIN_DIR) / "drivers" / "canbus_sample.log", root_ / "canbus_sample.log");
    }

    // Engine speed, vehicle speed, throttle, steering angle, coolant and battery voltage, each
    // scaled to stay on the grid.
    void EarlierSettings() {
        const Channel channels[] = {
            {0x0C0, 0, 1, 16, 0, 0.25, 0, 1000, 1},  {0x1A0, 0, 1, 16, 0, 0.01, 0, 20, 1},
            {0x0C0, 0, 4, 8, 0, 0.4, 0, 20, 0},      {0x2F0, 0, 1, 16, 2, 0.1, 0, 90, 4},
            {0x0C0, 0, 3, 8, 0, 1, -40, 20, 2},      {0x18FEF100, 1, 1, 16, 0, 0.001, 0, 5, 3},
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
        FileSaveSystem::Save_config(earlier);
        FileSaveSystem::Save_ch_set(earlier);
        FileSaveSystem::Save_os_conf(earlier, oscilloscope);
    }

    void Drive(const fs::path& screenshot) {
        testsupport::RunOnVirtualScreen(folder_, root_ / "bus.conf", BRIVANE_SOURCE_DIR "/tests/scope/scope_road.sh",
                                        {QString::fromStdString(folder_.Executable().string()),
                                         QString::fromStdString((root_ / "calls.log").string()),
                                         QString::number(kClientHeight), QString::fromStdString(screenshot.string())});
    }

    testsupport::ProgramFolder folder_{"scope_road"};
    const fs::path& root_ = folder_.Root();
    const fs::path program_ = folder_.Program();
};

// Pixels of a colour inside the grid of the oscilloscope screen on a picture of the whole screen:
// its top grid line's left end is the first pixel of the grid's colour; the legends and texts lie
// outside the grid.
int InGrid(const QImage& picture, QRgb colour) {
    constexpr QRgb kGridGreen = 0xFF006400;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != kGridGreen) continue;
            int pixels = 0;
            for (int gy = y + 1; gy < y + 240 && gy < picture.height(); ++gy)
                for (int gx = x + 1; gx < x + 510 && gx < picture.width(); ++gx) pixels += picture.pixel(gx, gy) == colour;
            return pixels;
        }
    return 0;
}

// Each channel's trace shows on the grid of the running window.
TEST_F(ScopeRoad, ViewSixOpensTheOscilloscopeWhichDrawsLiveTraces) {
    EarlierSettings();
    const fs::path screenshot = fs::path(BRIVANE_BUILD_DIR) / "scope_road.png";
    fs::remove(screenshot);
    Drive(screenshot);
    const QImage picture(QString::fromStdString(screenshot.string()));
    ASSERT_FALSE(picture.isNull());
    const QRgb colours[] = {0xFFFFFF00, 0xFF80FF80, 0xFFFF00FF, 0xFF00FFFF, 0xFFE0E0E0, 0xFFFF8000};
    for (const QRgb colour : colours) EXPECT_GE(InGrid(picture, colour), 100) << std::hex << colour;
    EXPECT_TRUE(fs::exists(program_ / "os_conf.dat")) << "the settings written at the end";
}

}  // namespace
