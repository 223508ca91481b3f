// The settings dialogs in the real program, end to end: the built program runs as a process of its
// own on a virtual X server, on the shipped sample traffic. A script defines channel 1 in the
// channel settings, connects and receives, then switches to the 4-channel view, the 21-channel
// view, the 50-channel view (receiving there too) and on to the oscilloscope in the common
// settings, renames channel 1 and sets the time base there, like a user. The data log, the settings written at exit and
// the windows shown after the switches tell what happened; the screen is kept as pictures (build/screenshots) for
// people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "common/cp932.h"
#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "settings/oscilloscope.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"
#include "tests/support/virtual_screen.h"

namespace {

namespace fs = std::filesystem;

class SettingsDialogsRoad : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(root_ / "bus.conf") << "calllog = " << (root_ / "calls.log").string()
                                          << "\n[canusb]\nserial = ROAD0002\nversion = HW 1.0 SW 1.3\n"
                                          << "log = " << BRIVANE_SOURCE_DIR << "/resources/canbus_sample.log\n"
                                          << "loop = yes\n";
        // An earlier run: terms accepted, the 8-channel view, a text log row every 100 ms; channel
        // 1 named and showing its statistics, three more signals of the sample traffic on
        // channels 2 to 4 (names with descenders, a value of seven digits), four signals scaled to
        // long values on channels 5 to 8 (ten digits and more, negative, in the exponent form),
        // every other channel at its defaults.
        const testsupport::SpecialFolders folders(program_.string(), "", "");
        ELM327_Info earlier(program_.string());
        earlier.t_TERMS_OF_USE = 1;
        earlier.t_LogSaveFormat = 2;
        earlier.t_LogSampling = 100;
        earlier.ch_comment(0) = "engine speed";
        earlier.ch_analysis(0) = 1;
        const struct {
            int16_t channel;
            int32_t id, extended, byte, bit, length;
            double factor;
            const char* comment;
            double offset = 0;
            int32_t conversion = 0;
        } more[] = {{1, 0x1A0, 0, 3, 5, 4, 1, "gear"},
                    {2, 0x1A0, 0, 1, 1, 16, 0.01, "vehicle speed"},
                    {3, 0x18FEF100, 1, 5, 1, 32, 0.1, "odometer"},
                    {4, 0x18FEF100, 1, 5, 1, 32, 0.1, "odometer below zero", -1998765428},
                    {5, 0x0C0, 0, 1, 1, 16, -123456.789, "engine speed scaled"},
                    {6, 0x1A0, 0, 1, 1, 16, -0.000123456789, "vehicle speed scaled"},
                    {7, 0x2F0, 0, 1, 1, 16, -1.23456789e-9, "steering angle scaled", 0, 2}};
        for (const auto& s : more) {
            earlier.ch_Enable(s.channel) = 1;
            earlier.ch_CanID(s.channel) = s.id;
            earlier.ch_CanExtend(s.channel) = s.extended;
            earlier.ch_StartByte(s.channel) = s.byte;
            earlier.ch_StartBit(s.channel) = s.bit;
            earlier.ch_DataLength(s.channel) = s.length;
            earlier.ch_multiply(s.channel) = s.factor;
            earlier.ch_addition(s.channel) = s.offset;
            earlier.ch_Conversion(s.channel) = s.conversion;
            earlier.ch_comment(s.channel) = s.comment;
            earlier.ch_analysis(s.channel) = 1;
        }
        FileSaveSystem::Save_config(earlier);
        FileSaveSystem::Save_ch_set(earlier);
    }

    std::string Drive() {
        fs::create_directories(shots_);
        return testsupport::RunOnVirtualScreen(
            folder_, root_ / "bus.conf", BRIVANE_SOURCE_DIR "/tests/app/settings_dialogs_road.sh",
            {QString::fromStdString(folder_.Executable().string()),
             QString::fromStdString((root_ / "calls.log").string()), QString::fromStdString(shots_.string())});
    }

    // The values of channel 1 in the text log: the second column of the rows below the titles.
    std::vector<std::string> Channel1Values() const {
        for (const auto& entry : fs::directory_iterator(program_)) {
            if (entry.path().extension() != ".csv") continue;
            std::istringstream lines(common::FromCp932(testsupport::ReadFile(entry.path())));
            std::vector<std::string> values;
            bool rows = false;
            for (std::string line; std::getline(lines, line);) {
                std::istringstream cells(line);
                std::string time, value;
                if (rows && std::getline(cells, time, ',') && std::getline(cells, value, ',')) values.push_back(value);
                rows = rows || line.find("ch1,") != std::string::npos;
            }
            return values;
        }
        return {};
    }

    testsupport::ProgramFolder folder_{"settings_dialogs_road"};
    const fs::path root_ = folder_.Root();
    const fs::path program_ = folder_.Program();
    const fs::path shots_ = fs::path(BRIVANE_BIN_DIR).parent_path() / "screenshots";
};

TEST_F(SettingsDialogsRoad, ChannelDefinedInTheDialogReceivesAndTheViewSwitches) {
    const std::string output = Drive();

    // The windows shown after the switches, by their designed client areas: the 4-channel panel,
    // the 21-channel panel, the 50-channel panel, then the oscilloscope window.
    EXPECT_NE(output.find("shown window: 611x246\nshown window: 474x535\nshown window: 691x623\n"
                          "shown window: 622x399"),
              std::string::npos)
        << output;

    const std::vector<std::string> values = Channel1Values();
    EXPECT_GE(values.size(), 5u);
    EXPECT_GE(std::set<std::string>(values.begin(), values.end()).size(), 3u) << "channel 1 follows the traffic";

    const testsupport::SpecialFolders folders(program_.string(), "", "");
    ELM327_Info saved(program_.string());
    FileSaveSystem::Load_config(saved);
    FileSaveSystem::Load_ch_set(saved);
    const auto scope = std::make_unique<scope::Oscilloscope>();
    FileSaveSystem::Load_os_conf(saved, *scope);
    EXPECT_EQ(saved.t_ViewCh, 6);
    EXPECT_EQ(saved.ch_Enable(0), 1);
    EXPECT_EQ(saved.ch_CanID(0), 0x0C0);
    EXPECT_EQ(saved.ch_StartByte(0), 1);
    EXPECT_EQ(saved.ch_StartBit(0), 1);
    EXPECT_EQ(saved.ch_DataLength(0), 16);
    EXPECT_EQ(saved.ch_comment(0), "engine");
    EXPECT_EQ(saved.ch_Font_size(0), 16) << "the 50-channel panel's value size, kept by the oscilloscope";
    EXPECT_EQ(saved.ch_Font_size(50), 26) << "a channel no panel shows";
    EXPECT_EQ(scope->sch_time_div, 2000);
    EXPECT_EQ(scope->sch_time_div_unit, 1);
}

}  // namespace
