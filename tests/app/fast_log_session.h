#pragma once
// A session of the running program's 8-channel panel whose first log buffer fills within half a
// minute (a tick every millisecond, a row on every tick), and the .xlsx logs it leaves, read back
// with openpyxl.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/excel_output_db.h"
#include "acquisition/form_bg.h"
#include "app/form1.h"
#include "app/program.h"
#include "tests/platform/spreadsheet/readback.h"
#include "tests/support/file_contents.h"

namespace startup_test {

// Connects the 8-channel panel of a started program for a session with a log row on every tick
// and a tick every millisecond.
inline void ConnectLoggingEveryMillisecond(app::Program& program) {
    program.Registry().Find<app::Form1>(app::WindowName::Form1)->device.t_LogSampling = 0;
    program.Registry().Load<FormBG>(app::WindowName::FormBG)->TimerBackView.setInterval(1);
    QTest::mouseClick(
        program.Registry().Find<QWidget>(app::WindowName::FormView_8ch)->findChild<QWidget*>("Pic_Connect"),
        Qt::LeftButton);
}

// The names in folder that are log files or temporary files, sorted.
inline std::vector<std::string> LogAndTemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names = testsupport::FileNames(folder);
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("QZ") && !name.starts_with("."); });
    return names;
}

// The session has handed its first full buffer over to be written, and the file is not written
// yet.
inline bool FirstLogFileInFlight(app::Program& program, const std::filesystem::path& folder) {
    auto* acquisition = program.Registry().Find<FormBG>(app::WindowName::FormBG);
    if (acquisition == nullptr || acquisition->Excel_DB().Excel_DB_ArayyCh != 2) return false;
    const std::vector<std::string> files = LogAndTemporaryFiles(folder);
    return std::none_of(files.begin(), files.end(), [](const std::string& name) { return name.starts_with("QZ"); });
}

// The session's logs are whole, as openpyxl reads them: the first full buffer's of 20,001 rows,
// then the last file with the rows taken after it, if any, each with the titles of the time and
// the eight channels in row 6 and numbers only below them; no temporary file is left.
inline void ExpectTwoWholeLogs(const std::filesystem::path& folder) {
    const std::vector<std::string> files = LogAndTemporaryFiles(folder);
    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
    constexpr int kTitleRow = 6;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_TRUE(files[i].ends_with(".xlsx"));
        const QJsonObject read = ReadBack((folder / files[i]).string(), kTitleRow + 1);
        const QJsonObject cells = read["cells"].toObject();
        EXPECT_EQ(cells["B6"], (QJsonArray{"text", "ch1"}));
        EXPECT_EQ(cells["I6"], (QJsonArray{"text", "ch8"}));
        const int rows = read["max_row"].toInt() - kTitleRow;
        if (i == 0) {
            EXPECT_EQ(rows, 20001);
        }
        const QJsonObject below = read["summary"].toObject();
        EXPECT_EQ(below["texts"].toInt(), 0);
        EXPECT_EQ(below["numbers"].toInt(), std::max(rows - 1, 0) * 9) << "every cell of the rows below row 7";
    }
}

}  // namespace startup_test
