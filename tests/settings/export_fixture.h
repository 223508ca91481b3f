#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/spreadsheet/excel.h"
#include "platform/win/message_box.h"
#include "settings/elm327_info.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

// A program folder of its own, a fixed clock, recorded message boxes and the spreadsheet
// instances that the code under test creates, so that a test can see what they were left as.
class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(ProgramFolder());
        device_ = std::make_unique<ELM327_Info>(ProgramFolder());
        device_->ExcelInstallCheck = 1;
        device_->ExcelInstallVersion = 16;
    }
    std::string Folder() const { return dir_.Path().string(); }
    std::string ProgramFolder() const { return Folder() + "/program"; }

    // Every instance created so far has quit (its calls fail) and so holds no workbook.
    void ExpectEveryInstanceQuit() const {
        for (const auto& app : instances_) EXPECT_THROW(app->Workbooks(), excel::Error) << "an instance still runs";
    }

    void ExpectOneMessage(const QString& prompt, int style, const QString& title) const {
        ASSERT_EQ(messages_.calls.size(), 1u);
        EXPECT_EQ(messages_.calls[0].prompt, prompt);
        EXPECT_EQ(messages_.calls[0].style, style);
        EXPECT_EQ(messages_.calls[0].title, title);
    }

    const testsupport::TempFolder dir_{"settings_export"};
    std::unique_ptr<ELM327_Info> device_;
    std::vector<std::shared_ptr<excel::Application>> instances_;
    testsupport::SpecialFolders folders_{ProgramFolder(), "", ""};
    testsupport::LocalTimeSource clock_ = testsupport::FixedLocalTime({2024, 5, 6, 9, 7, 3, 120});
    testsupport::MessageBoxes messages_;
    testsupport::CreateObjectObserver observer_{
        [this](const std::shared_ptr<excel::Application>& app) { instances_.push_back(app); }};
    testsupport::SpreadsheetServer server_;
};
