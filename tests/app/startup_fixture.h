#pragma once
// Runs the program's start-up in this process against a program folder, a system folder and a
// virtual bus of the test's own, with every message box answered and recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/program.h"
#include "monitor/form_terms.h"
#include "platform/win/events.h"
#include "platform/win/message_box.h"
#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "tests/support/file_contents.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

#include <QPushButton>
#include <QRadioButton>

namespace startup_test {

namespace fs = std::filesystem;

inline const std::array<app::WindowName, 7> kMonitorWindows = {
    app::WindowName::FormView_4ch,  app::WindowName::FormView_8ch,  app::WindowName::FormView_15ch,
    app::WindowName::FormView_21ch, app::WindowName::FormView_30ch, app::WindowName::FormView_50ch,
    app::WindowName::FormGraph};

// What the user does with the terms dialog when it appears.
enum class Terms { Agree, Cancel, CloseBox };

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(program_);
        fs::create_directories(system_);
    }

    void TearDown() override {
        terms_poll_.reset();
        program_object_.reset();
        ::unsetenv("BRIVANE_CANBUS");
    }

    // The companion library and the driver libraries, as the build made them.
    void InstallLibrary(const fs::path& library = fs::path(BRIVANE_BIN_DIR) / "libmervic.so") {
        fs::create_symlink(library, program_ / "libmervic.so");
    }
    void InstallDrivers(std::initializer_list<const char*> files = {"libcanusbdrv.so", "libIFCan.so",
                                                                    "libcanlib32.so"}) {
        for (const char* file : files) fs::create_symlink(fs::path(BRIVANE_BIN_DIR) / "drivers" / file, system_ / file);
    }
    // The virtual bus: its device sections; every driver call is logged. Each description is a
    // new file, so the driver stand-ins always read it afresh.
    void DescribeBus(const std::string& sections) {
        static int count = 0;
        const std::string name = "bus" + std::to_string(++count);
        call_log_ = root_ / (name + ".calls");
        std::ofstream(root_ / (name + ".conf")) << "calllog = " << call_log_.string() << "\n" << sections;
        ::setenv("BRIVANE_CANBUS", (root_ / (name + ".conf")).c_str(), 1);
    }
    std::string CallLog() const { return testsupport::ReadFile(call_log_); }
    // A bus of one CANUSB adapter that sends identifier 0x123 every 20 ms, looped; the first
    // bytes are 10, 20, 30.
    void DescribeLoopingBus() {
        std::ofstream(root_ / "frames.log") << "(0.000) can0 123#0A00\n(0.020) can0 123#1400\n(0.040) can0 123#1E00\n";
        DescribeBus("[canusb]\nserial = LW4C1N7K\nversion = HW 1.0 SW 1.3\nlog = " + (root_ / "frames.log").string() +
                    "\nloop = yes\n");
    }
    // Channel 1 reads the first byte of identifier 0x123.
    static void ReadFirstByteOf0x123(ELM327_Info& device) {
        device.ch_Enable(0) = 1;
        device.ch_CanID(0) = 0x123;
        device.ch_StartByte(0) = 1;
        device.ch_StartBit(0) = 1;
        device.ch_DataLength(0) = 8;
    }

    // Answers the terms dialog as soon as it is shown and counts how often it was. The poll ends
    // with the test, also when the dialog never came.
    void AnswerTerms(Terms answer) {
        terms_poll_ = std::make_unique<QTimer>();
        QTimer* poll = terms_poll_.get();
        QObject::connect(poll, &QTimer::timeout, poll, [this, answer, poll] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* terms = qobject_cast<Formterms*>(w);
                if (!terms || !terms->isVisible()) continue;
                ++terms_shown_;
                poll->stop();
                switch (answer) {
                    case Terms::Agree:
                        terms->RB_Enable[0]->click();
                        terms->Bt_agree[0]->click();
                        break;
                    case Terms::Cancel:
                        terms->RB_Enable[0]->click();
                        terms->Bt_agree[1]->click();
                        break;
                    case Terms::CloseBox: terms->close(); break;
                }
                return;
            }
        });
        poll->start(5);
    }

    // Runs the start-up; the program stays in `program_object_` while it runs. The monitor
    // windows are stand-ins, for the tests that look at which one the start-up opens, or the
    // program's own.
    enum class MonitorWindows { StandIns, Real };
    bool Start(MonitorWindows windows = MonitorWindows::StandIns) {
        program_object_.reset();
        program_object_ = std::make_unique<app::Program>(program_.string());
        for (app::WindowName name : kMonitorWindows) {
            if (windows == MonitorWindows::StandIns)
                program_object_->Registry().SetFactory(name, [](FormView*) { return std::make_unique<QWidget>(); });
        }
        return program_object_->Start();
    }
    // Ends a running program the way a closing monitor window does.
    void Exit() {
        program_object_->RequestExit();
        while (!program_object_->HasEnded()) win::DoEventsOrWait(5);
    }

    app::Form1* Form1() { return program_object_->Registry().Find<app::Form1>(app::WindowName::Form1); }

    std::vector<app::WindowName> LoadedMonitorWindows() {
        std::vector<app::WindowName> loaded;
        for (app::WindowName name : kMonitorWindows)
            if (program_object_->Registry().IsLoaded(name)) loaded.push_back(name);
        return loaded;
    }

    // Settings files left by an earlier run, written with `change` applied to the defaults.
    template <typename Change>
    void EarlierConfig(Change change) {
        ELM327_Info earlier(program_.string());
        earlier.t_TERMS_OF_USE = 1;
        change(earlier);
        FileSaveSystem::Save_config(earlier);
    }

    std::unique_ptr<ELM327_Info> SavedConfig() {
        auto saved = std::make_unique<ELM327_Info>(program_.string());
        FileSaveSystem::Load_config(*saved);
        return saved;
    }

    // Runs a start-up that must end with exactly this fatal reason, every window gone.
    void ExpectFatal(const std::string& reason) {
        EXPECT_FALSE(Start());
        ASSERT_EQ(messages_.calls.size(), 1u);
        EXPECT_EQ(messages_.calls[0].prompt.toStdString(), reason + "\r\nアプリケーションを終了します。");
        EXPECT_EQ(messages_.calls[0].style, win::vbOKOnly | win::vbCritical);
        EXPECT_EQ(messages_.calls[0].title, "Brivane Ver1.13");
        EXPECT_TRUE(program_object_->HasEnded());
        for (int i = 0; i < app::kWindowCount; ++i)
            EXPECT_FALSE(program_object_->Registry().IsLoaded(static_cast<app::WindowName>(i)));
    }

    // A start-up that the library and driver check ends: its message, no driver touched and no
    // settings file written, although the terms were accepted on an earlier run.
    void ExpectCheckFailure(const std::string& reason) {
        DescribeBus("[canusb]\nserial = LW4C1N7K\n");
        EarlierConfig([](ELM327_Info&) {});
        ExpectFatal(reason);
        EXPECT_FALSE(IsSaved("ch_set.dat"));
        EXPECT_FALSE(IsSaved("os_conf.dat"));
        EXPECT_EQ(CallLog(), "");
    }

    std::string Saved(const std::string& name) const { return testsupport::ReadFile(program_ / name); }
    bool IsSaved(const std::string& name) const { return fs::exists(program_ / name); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : messages_.calls) texts.push_back(m.prompt.toStdString());
        return texts;
    }

    testsupport::TempFolder folder_{"startup"};
    fs::path root_ = folder_.Path();
    fs::path program_ = root_ / "program";
    fs::path system_ = root_ / "system";
    fs::path call_log_;
    testsupport::SpecialFolders folders_{program_.string(), (root_ / "desktop").string(), system_.string()};
    testsupport::MessageBoxes messages_;
    int terms_shown_ = 0;
    std::unique_ptr<QTimer> terms_poll_;
    std::unique_ptr<app::Program> program_object_;
};

}  // namespace startup_test
