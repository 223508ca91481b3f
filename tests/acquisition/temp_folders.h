#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/seams.h"
#include "valuelib/binding/mervic_binding.h"

// Program and desktop folders of a test's own, removed afterwards. The companion library is
// loaded from the real program folder first: it stays loaded once it is.
class TempFolders {
public:
    explicit TempFolders(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("brivane_" + name + "_" + std::to_string(::getpid()))) {
        EXPECT_EQ(mervic::Load(), mervic::LoadResult::Loaded);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "program");
        std::filesystem::create_directories(root_ / "desktop");
        folders_.PointAt(Program(), Desktop(), BRIVANE_BIN_DIR "/drivers");
    }
    ~TempFolders() { std::filesystem::remove_all(root_); }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    std::string Root() const { return root_.string(); }
    std::string Program() const { return (root_ / "program").string(); }
    std::string Desktop() const { return (root_ / "desktop").string(); }

    static void Touch(const std::string& path) { std::ofstream(path) << "old"; }
    // The names in a folder, sorted.
    static std::vector<std::string> FilesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path root_;
    testsupport::SpecialFolders folders_;  // the test's own once the library is loaded
};
