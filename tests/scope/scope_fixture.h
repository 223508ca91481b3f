#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/date_text.h"
#include "platform/win/message_box.h"
#include "settings/oscilloscope.h"
#include "tests/scope/defaulted_model.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

// A defaulted model whose program folder and desktop are fresh temporary folders, a local time the
// test sets, and message boxes recorded instead of shown.
class ScopeFixture : public testing::Test {
protected:
    void SetUp() override {
        root = temp.Path();
        program = root + "/program";
        desktop = root + "/desktop";
        std::filesystem::create_directory(program);
        std::filesystem::create_directory(desktop);
        folders.PointAt(program, desktop, root + "/system");
        osc = Defaulted();
    }

    static void Touch(const std::string& path, const std::string& content = "x") { std::ofstream(path) << content; }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    const testsupport::TempFolder temp{"scope"};
    std::string root, program, desktop;
    testsupport::SpecialFolders folders;
    common::LocalTime now{2026, 12, 15, 9, 41, 7, 45};
    testsupport::LocalTimeSource clock{[this] { return now; }};
    testsupport::MessageBoxes boxes;
    std::unique_ptr<scope::Oscilloscope> osc;
};
