#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"
#include "valuelib/binding/mervic_binding.h"

// Program and desktop folders of a test's own, removed afterwards. The companion library is
// loaded from the real program folder first: it stays loaded once it is.
class TempFolders {
public:
    explicit TempFolders(const std::string& name) : root_(name) {
        EXPECT_EQ(mervic::Load(), mervic::LoadResult::Loaded);
        std::filesystem::create_directories(root_.Path("program"));
        std::filesystem::create_directories(root_.Path("desktop"));
        folders_.PointAt(Program(), Desktop(), BRIVANE_BIN_DIR "/drivers");
    }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    std::string Root() const { return root_.Path().string(); }
    std::string Program() const { return root_.Path("program").string(); }
    std::string Desktop() const { return root_.Path("desktop").string(); }

    static void Touch(const std::string& path) { std::ofstream(path) << "old"; }

private:
    testsupport::TempFolder root_;
    testsupport::SpecialFolders folders_;  // the test's own once the library is loaded
};
