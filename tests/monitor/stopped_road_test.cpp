// The built program stopped in the middle of its session, three times for 1.5 s (kill -STOP,
// then kill -CONT), on a virtual X server: every row of its CSV log holds the bus as it was at the
// row's time. Before, the first row after each stop held the values of the stop's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "settings/log_format.h"
#include "tests/support/counter_frames.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"
#include "tests/support/virtual_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr int kClientHeight = 416;  // the 8-channel panel's client area, in pixels

TEST(StoppedProgram, EveryLogRowHoldsTheBusAsItWasAtItsTime) {
    testsupport::ProgramFolder folder("stopped_road");
    const fs::path root = folder.Root();
    // Thirty seconds of the counter, replayed in real time from the connect.
    std::ofstream(root / "frames.log") << testsupport::CounterFrames(30000, 0);
    std::ofstream(root / "bus.conf") << "calllog = " << (root / "calls.log").string()
                                     << "\n[canusb]\nserial = ROAD0001\nversion = HW 1.0 SW 1.3\n"
                                     << "log = " << (root / "frames.log").string() << "\n";
    {
        // Settings of an earlier run: terms accepted, the 8-channel view, channel 1 reading the
        // counter, a CSV row on every tick.
        const testsupport::SpecialFolders folders(folder.Program().string(), "", "");
        ELM327_Info earlier(folder.Program().string());
        earlier.t_TERMS_OF_USE = 1;
        earlier.t_LogSaveFormat = log_format::kCsv;
        earlier.t_LogSampling = 1;
        earlier.ch_Enable(0) = 1;
        earlier.ch_CanID(0) = 0x100;
        earlier.ch_StartByte(0) = 1;
        earlier.ch_StartBit(0) = 1;
        earlier.ch_DataLength(0) = 16;
        FileSaveSystem::Save_config(earlier);
        FileSaveSystem::Save_ch_set(earlier);
    }
    testsupport::RunOnVirtualScreen(
        folder, root / "bus.conf", BRIVANE_SOURCE_DIR "/tests/monitor/stopped_road.sh",
        {QString::fromStdString(folder.Executable().string()), QString::fromStdString((root / "calls.log").string()),
         QString::number(kClientHeight)});

    const std::vector<std::string> logs = testsupport::FileNames(folder.Program());
    const auto csv = std::find_if(logs.begin(), logs.end(), [](const std::string& name) {
        return name.starts_with("QZ") && name.ends_with(".csv");
    });
    ASSERT_NE(csv, logs.end());
    const std::vector<testsupport::CsvLogRow> rows =
        testsupport::CsvLogRows(testsupport::ReadFile(folder.Program() / *csv));
    int stops = 0;
    for (size_t i = 1; i < rows.size(); ++i) stops += rows[i].time_ms - rows[i - 1].time_ms >= 1400;
    EXPECT_EQ(stops, 3) << "the program stopped between rows";
    for (const testsupport::CsvLogRow& row : rows)
        EXPECT_LE(row.time_ms - row.channel1, 100) << "the row at " << row.time_ms << " ms";
}

}  // namespace
