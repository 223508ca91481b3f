/*
 * Drives the program's start-up and exit through the fixture, against throw-away folders and a
 * described virtual bus, and checks which message boxes appear, which windows load, which driver
 * calls happen and which settings files get written. Fatal ends come first, then the normal path
 * with its save order at exit, then the monitor window choice and the spreadsheet probe, and last
 * the library and driver checks called directly. Tests that start the program first arrange the
 * environment through Usable or its parts and an EarlierConfig. Successful runs are mostly ended
 * with Exit, so a later Start in the same test finds the program stopped.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <array>

#include "app/environment_checks.h"
#include "app/form1.h"
#include "app/form2.h"
#include "platform/os/single_instance.h"
#include "platform/spreadsheet/application.h"
#include "platform/ui/geometry.h"
#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/temporary_files.h"

namespace startup_test {
namespace {

using app::WindowName;

// One CANUSB adapter with serial and version. Tests append "fail = ..." lines or further device
// sections to it.
const char* kCanusb = "[canusb]\nserial = LW4C1N7K\nversion = HW 1.0 SW 1.3\n";

class Startup : public StartupTest {
protected:
    // A usable environment: library, all three drivers, one CANUSB adapter.
    void Usable() {
        InstallLibrary();
        InstallDrivers();
        DescribeBus(kCanusb);
    }

    // Lives for the whole test. Left untouched, it makes the probe find the application with major
    // version 16, as the first-start test expects. SetInstalled(false) removes it.
    testsupport::SpreadsheetServer server_;
};

// ---- fatal ends ----

TEST_F(Startup, SecondInstanceEndsAtOnceWithoutAnyEffect) {
    Usable();
    EarlierConfig([](ELM327_Info&) {});
    const std::string config = Saved("config.dat");
    // A foreign process's temporary settings file, aged past the threshold. A start that reached
    // the clean-up would delete it, so its survival shows that the second instance stops before
    // then.
    const fs::path crashed = program_ / testsupport::TemporaryName("config.dat", testsupport::kForeignProcessId);
    std::ofstream(crashed) << "x";
    testsupport::Age(crashed.string(), testsupport::kOldMinutes);
    // The test itself holds the folder's single-instance lock, so Start meets an instance that is
    // already running.
    os::SingleInstanceLock running(program_.string());
    ASSERT_TRUE(running.TryAcquire());

    EXPECT_FALSE(Start());
    EXPECT_TRUE(fs::exists(crashed));
    // No message box, no driver call and no file touched: the earlier config stays byte-identical
    // and the other two settings files never appear.
    EXPECT_TRUE(messages_.calls.empty());
    EXPECT_EQ(Form1(), nullptr);
    EXPECT_EQ(CallLog(), "");
    EXPECT_EQ(Saved("config.dat"), config);
    EXPECT_FALSE(IsSaved("ch_set.dat"));
    EXPECT_FALSE(IsSaved("os_conf.dat"));
}

TEST_F(Startup, MissingLibraryEndsWithItsMessageAndSavesNothing) {
    InstallDrivers();
    // Only the drivers are installed, so the check fails on the companion library before any
    // driver is opened.
    ExpectCheckFailure("mervic.dll が見つかりません。\r\nmervic.dll は同梱のものを使用してください。");
}

TEST_F(Startup, NoDriverLibraryEndsWithItsMessageAndSavesNothing) {
    InstallLibrary();
    // The library is present but the system folder has no driver library. The message names the
    // CANUSB driver's path inside the system folder.
    ExpectCheckFailure("canusbdrv.dll もしくは  が見つかりません。\r\n" + system_.string() +
                       "/canusbdrv.dll\r\nドライバがインストールされていません。");
}

TEST_F(Startup, RefusedTermsEndWithTheRefusalAndWriteNoFile) {
    const std::string refusal = "使用許諾契約書に同意しない場合、アプリケーションは使用できません。";
    for (Terms answer : {Terms::Cancel, Terms::CloseBox}) {
        SCOPED_TRACE(answer == Terms::Cancel ? "cancel" : "close box");
        messages_.calls.clear();
        terms_shown_ = 0;
        // The folders are emptied and remade on each pass because InstallLibrary and
        // InstallDrivers create symlinks, and create_symlink throws on a name that already exists.
        // Messages and the dialog count are reset so each pass is checked on its own.
        fs::remove_all(program_);
        fs::remove_all(system_);
        fs::create_directories(program_);
        fs::create_directories(system_);
        Usable();
        AnswerTerms(answer);
        ExpectFatal(refusal);
        EXPECT_EQ(terms_shown_, 1);
        // No earlier config exists here, so a refusal leaves the folder with no settings file at
        // all and the bus untouched.
        EXPECT_FALSE(IsSaved("config.dat"));
        EXPECT_FALSE(IsSaved("ch_set.dat"));
        EXPECT_FALSE(IsSaved("os_conf.dat"));
        EXPECT_EQ(CallLog(), "");
    }
}

TEST_F(Startup, AStoredTermsValueOtherThanZeroOrOneIsRefusedWithoutTheDialog) {
    Usable();
    EarlierConfig([](ELM327_Info& d) { d.t_TERMS_OF_USE = 2; });
    // The poll is armed to agree, so a dialog would have let the start go on. Zero shows together
    // with the refusal prove that the stored value itself was refused.
    AnswerTerms(Terms::Agree);
    ExpectFatal("使用許諾契約書に同意しない場合、アプリケーションは使用できません。");
    EXPECT_EQ(terms_shown_, 0);
    EXPECT_FALSE(IsSaved("os_conf.dat"));
}

// After the terms were accepted, a fatal device problem still writes the settings as loaded.
TEST_F(Startup, DeviceProblemsEndWithTheirMessageAndSaveWhatWasLoaded) {
    struct Case {
        std::string bus;
        std::string reason;
    };
    // An empty bus gives no device at all. A CANUSB adapter with canusb_Close made to fail gives
    // the second message.
    const Case cases[] = {
        {"", "デバイスが見つかりません。"},
        {std::string(kCanusb) + "fail = canusb_Close\n", "機器が正常に動作していません。"},
    };
    InstallLibrary();
    InstallDrivers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        messages_.calls.clear();
        // Files from the previous pass are removed so IsSaved and SavedConfig see only what this
        // start wrote. EarlierConfig then rewrites config.dat with view 15.
        for (const char* file : {"config.dat", "ch_set.dat", "os_conf.dat"}) fs::remove(program_ / file);
        DescribeBus(c.bus);
        EarlierConfig([](ELM327_Info& d) { d.t_ViewCh = 15; });
        ExpectFatal(c.reason);
        // Getting 15 back shows the saved config carries the value that was loaded.
        EXPECT_EQ(SavedConfig()->t_ViewCh, 15);
        EXPECT_TRUE(IsSaved("ch_set.dat"));
        EXPECT_TRUE(IsSaved("os_conf.dat"));
    }
}

// A device that does not open answers 0: not fatal, the monitor window opens.
TEST_F(Startup, AFirstSelectionThatOpensNothingGoesOn) {
    InstallLibrary();
    InstallDrivers();
    // The adapter's open is made to fail, yet the start succeeds silently and opens the 8-channel
    // view.
    DescribeBus(std::string(kCanusb) + "fail = canusb_Open\n");
    EarlierConfig([](ELM327_Info&) {});
    EXPECT_TRUE(Start());
    EXPECT_TRUE(messages_.calls.empty());
    EXPECT_EQ(LoadedMonitorWindows(), std::vector<app::WindowName>{WindowName::FormView_8ch});
    // With nothing opened, no version is read, so the box holds "Nothing" instead of the adapter's
    // HW 1.0 SW 1.3.
    EXPECT_EQ(Form1()->TB_ODB_Hard_Version->text(), "Nothing");
}

// ---- the normal path ----

// The files written into a folder, in the order they were completed: closed after writing in
// place or renamed into place (the temporary files they were written as are left out). A file
// renamed into place whose writer then lets it go counts once.
class WriteWatch {
public:
    // Non-blocking, so Closed drains only what is already queued and never waits. IN_CLOSE_WRITE
    // catches files written in place, and IN_MOVED_TO catches files renamed into the folder.
    explicit WriteWatch(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~WriteWatch() { ::close(fd_); }
    std::vector<std::string> Closed() {
        std::vector<std::string> names;
        // Aligned so that casting the start of each record to inotify_event is valid.
        alignas(inotify_event) char buffer[4096];
        // Reads until read returns 0 or -1. With IN_NONBLOCK, an empty queue gives -1 and ends the
        // loop.
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Skips nameless events and names starting with a dot, and drops a name equal to
                // the one just added. For example, a rename into place followed by the writer's
                // close yields config.dat twice in a row but counts it once.
                if (event->len && event->name[0] != '.' && (names.empty() || names.back() != event->name))
                    names.emplace_back(event->name);
                // Each record is the fixed header followed by len bytes of padded name.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

TEST_F(Startup, FirstStartAsksForTheTermsOpensTheViewAndSavesInOrderAtExit) {
    Usable();
    // No earlier config exists, so the dialog must appear, and the poll answers it with Agree.
    AnswerTerms(Terms::Agree);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(messages_.calls.empty());
    EXPECT_EQ(terms_shown_, 1);
    // The terms window is unloaded once answered. The progress window Form2 stays loaded but
    // hidden.
    EXPECT_FALSE(program_object_->Registry().IsLoaded(WindowName::Formterms));

    EXPECT_EQ(LoadedMonitorWindows(), std::vector<app::WindowName>{WindowName::FormView_8ch});
    auto* view = program_object_->Registry().Find<QWidget>(WindowName::FormView_8ch);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isEnabled());
    auto* progress = program_object_->Registry().Find<app::Form2>(WindowName::Form2);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    // Checks the second progress bar's rectangle, in twips, and the label's waiting text.
    EXPECT_EQ(progress->Pic_ProgressBar[1]->geometry(), ui::TwipsRect(1558, 0, 1770, 150));
    EXPECT_EQ(progress->Lb_msg->text(), "検索結果の判断処理中");

    app::Form1* form1 = Form1();
    EXPECT_FALSE(form1->isVisible());
    EXPECT_EQ(form1->device.t_TERMS_OF_USE, 1);
    EXPECT_EQ(form1->Cmb_Serect_Device->count(), 1);
    EXPECT_EQ(form1->Cmb_Serect_Device->itemText(0), "CANUSB LW4C1N7K");
    EXPECT_EQ(form1->Cmb_Serect_Device->currentIndex(), 0);
    // The single CANUSB entry sits at list index 0 but is stored as selection 1, vendor 1.
    EXPECT_EQ(form1->device.t_CmbBOX_device_SelectNo, 1);
    EXPECT_EQ(form1->device.t_select_Vender, 1);
    EXPECT_EQ(form1->TB_ODB_Hard_Version->text(), "HW 1.0 SW 1.3");
    EXPECT_EQ(form1->device.ExcelInstallCheck, 1);
    EXPECT_EQ(form1->device.ExcelInstallVersion, 16);
    // Nothing is written during start-up; config.dat first appears at exit.
    EXPECT_FALSE(IsSaved("config.dat"));

    // Watching starts just before Exit, so only the exit's writes are seen: config, then channels,
    // then OS settings.
    WriteWatch watch(program_);
    Exit();
    EXPECT_EQ(watch.Closed(), (std::vector<std::string>{"config.dat", "ch_set.dat", "os_conf.dat"}));
    EXPECT_EQ(SavedConfig()->t_TERMS_OF_USE, 1);
    EXPECT_FALSE(program_object_->Registry().IsLoaded(WindowName::Form1));
    EXPECT_TRUE(LoadedMonitorWindows().empty());

    // The next start finds the terms accepted and does not ask again.
    terms_shown_ = 0;
    // Armed to cancel, which would fail the start. A true Start with zero shows therefore proves
    // the dialog was skipped.
    AnswerTerms(Terms::Cancel);
    ASSERT_TRUE(Start());
    EXPECT_EQ(terms_shown_, 0);
    Exit();
}

// Temporary files that a crash left beside the settings and the logs go at the next start, once
// the folder is locked: those older than 10 minutes that nobody holds locked. One that another
// process holds locked is a log being written and stays; so do other programs' temporary files.
TEST_F(Startup, TemporaryFilesThatACrashLeftGoAtStartUp) {
    Usable();
    EarlierConfig([](ELM327_Info&) {});
    using testsupport::TemporaryName;
    // Four temporary names of a foreign process: a settings file and a finished log, which must
    // go; a log still held by a writer; and one for notes.txt, which is none of this program's
    // files. The last two stay.
    const std::string settings = TemporaryName("ch_set.dat", testsupport::kForeignProcessId);
    const std::string log = TemporaryName("QZ24011513-001.csv", testsupport::kForeignProcessId);
    const std::string writing = TemporaryName("QZ24011513-002.csv", testsupport::kForeignProcessId);
    const std::string others = TemporaryName("notes.txt", testsupport::kForeignProcessId);
    for (const std::string& name : {settings, log, writing, others}) {
        std::ofstream(program_ / name) << "x";
        // All four are aged past the threshold, so age alone does not decide which ones go.
        testsupport::Age((program_ / name).string(), testsupport::kOldMinutes);
    }
    // Another process holds the third file locked until writer is destroyed at the end of the
    // test.
    const testsupport::HeldByAnotherProcess writer((program_ / writing).string());
    ASSERT_TRUE(writer.Held());
    ASSERT_TRUE(Start());
    for (const std::string& name : {settings, log}) EXPECT_FALSE(fs::exists(program_ / name)) << name;
    for (const std::string& name : {writing, others}) EXPECT_TRUE(fs::exists(program_ / name)) << name;
    Exit();
}

// A channel file cut short (2000 of its 4542 bytes) loads none of its channels, not even those
// before the cut: the second channel's two's complement is not half kept. The start-up tells it in
// one line naming it and goes on, and the exit saves the channels' defaults, whole, in its place.
TEST_F(Startup, AChannelFileCutShortIsToldAndTheExitSavesTheDefaultsWhole) {
    Usable();
    EarlierConfig([](ELM327_Info&) {});
    ELM327_Info earlier(program_.string());
    // A value that differs from the default, so finding 0 after the start shows nothing was taken
    // from the cut file.
    earlier.ch_Conversion(1) = 2;
    FileSaveSystem::Save_ch_set(earlier);
    const size_t whole = Saved("ch_set.dat").size();
    // 4542 bytes is the whole channel file; resize_file then leaves the first 2000.
    ASSERT_EQ(whole, 4542u);
    fs::resize_file(program_ / "ch_set.dat", 2000);
    testsupport::Diagnostics diagnostics;
    ASSERT_TRUE(Start());
    EXPECT_EQ(diagnostics.Lines(), std::vector<std::string>{"Brivane: deleted the settings file " +
                                                            (program_ / "ch_set.dat").string() +
                                                            " (cut short after 2000 bytes): nothing was loaded from it"});
    EXPECT_EQ(Form1()->device.ch_Conversion(1), 0);
    Exit();
    // The exit writes a full-size file again, and loading it gives the default conversion 0.
    EXPECT_EQ(Saved("ch_set.dat").size(), whole);
    ELM327_Info saved(program_.string());
    FileSaveSystem::Load_ch_set(saved);
    EXPECT_EQ(saved.ch_Conversion(1), 0);
}

// The program ends only through its own end: closing its last visible window leaves it running.
TEST_F(Startup, ClosingTheLastVisibleWindowDoesNotEndTheProgram) {
    Usable();
    EarlierConfig([](ELM327_Info&) {});
    ASSERT_TRUE(Start());
    auto* view = program_object_->Registry().Find<QWidget>(WindowName::FormView_8ch);
    // The view is closed from inside the event loop, and a later timer ends the loop with code 7.
    // Getting 7 back from exec shows the loop was still running, so closing the view did not quit
    // it.
    QTimer::singleShot(0, view, [view] { view->close(); });
    QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_FALSE(program_object_->HasEnded());
    Exit();
}

// The first entry is selected twice: by the list's click handler and once more directly.
TEST_F(Startup, TheFirstDeviceIsSelectedTwice) {
    Usable();
    EarlierConfig([](ELM327_Info&) {});
    ASSERT_TRUE(Start());
    const std::string calls = CallLog();
    int opens = 0;
    // Searching on from at + 1 counts every occurrence of the open call for this serial. Two are
    // expected: one from the click handler and one direct.
    for (size_t at = calls.find("canusb_Open canusb:LW4C1N7K"); at != std::string::npos;
         at = calls.find("canusb_Open canusb:LW4C1N7K", at + 1))
        ++opens;
    EXPECT_EQ(opens, 2);
    Exit();
}

TEST_F(Startup, TheListHoldsCanusbThenInterfaceThenKvaserEntries) {
    InstallLibrary();
    InstallDrivers();
    // Two CANUSB adapters, two interface ports with their ids and one Kvaser channel: five list
    // entries in all.
    DescribeBus(std::string(kCanusb) +
                "[canusb]\nserial = SECOND01\n"
                "[interface]\nport = 3\ndevice_id = 0x12F3\nsubsystem_id = 0x208B\n"
                "[interface]\nport = 7\ndevice_id = 0x12F7\nsubsystem_id = 0x2094\n"
                "[kvaser]\nchannel = 0\nname = Kvaser Leaf Light v2\n");
    EarlierConfig([](ELM327_Info&) {});
    ASSERT_TRUE(Start());
    const QComboBox* list = Form1()->Cmb_Serect_Device;
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->itemText(0), "CANUSB LW4C1N7K");
    EXPECT_EQ(list->itemText(1), "CANUSB SECOND01");
    EXPECT_EQ(list->itemText(2), "Interface PCI-485111 port:3");
    // The second interface's ids give no model text, which leaves two spaces between its words.
    EXPECT_EQ(list->itemText(3), "Interface  port:7");
    EXPECT_EQ(list->itemText(4), "Kvaser Leaf Light v2");
    Exit();
}

TEST_F(Startup, OnlyTheSearchesOfInstalledDriversRun) {
    InstallLibrary();
    // Only the Kvaser library is installed, so the CANUSB adapter on the bus is never searched
    // for. The list holds just the Kvaser channel, with vendor 3.
    InstallDrivers({"libcanlib32.so"});
    DescribeBus(std::string(kCanusb) + "[kvaser]\nchannel = 0\nname = Kvaser channel 0\n");
    EarlierConfig([](ELM327_Info&) {});
    ASSERT_TRUE(Start());
    const QComboBox* list = Form1()->Cmb_Serect_Device;
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), "Kvaser channel 0");
    EXPECT_EQ(Form1()->device.t_select_Vender, 3);
    EXPECT_EQ(CallLog().find("canusb_"), std::string::npos);
    EXPECT_EQ(CallLog().find("CanOpenPort"), std::string::npos);
    Exit();
}

// ---- view choice and spreadsheet measurement ----

TEST_F(Startup, TheViewSettingChoosesTheMonitorWindowAndAnUnknownOneBecomesEight) {
    struct Case {
        int32_t stored;
        WindowName window;
        int32_t saved;
    };
    // Stored 6 picks the graph window. Stored 7, 0 and -1 match no window and fall back to the
    // 8-channel view, and the exit then saves 8.
    const Case cases[] = {
        {4, WindowName::FormView_4ch, 4},    {6, WindowName::FormGraph, 6},       {8, WindowName::FormView_8ch, 8},
        {15, WindowName::FormView_15ch, 15}, {21, WindowName::FormView_21ch, 21}, {30, WindowName::FormView_30ch, 30},
        {50, WindowName::FormView_50ch, 50}, {7, WindowName::FormView_8ch, 8},    {0, WindowName::FormView_8ch, 8},
        {-1, WindowName::FormView_8ch, 8},
    };
    Usable();
    for (const Case& c : cases) {
        SCOPED_TRACE("stored view " + std::to_string(c.stored));
        // Each pass rewrites config.dat, so every start reads a fresh stored view. The one Usable
        // call serves all passes.
        EarlierConfig([&](ELM327_Info& d) { d.t_ViewCh = c.stored; });
        ASSERT_TRUE(Start());
        EXPECT_EQ(LoadedMonitorWindows(), std::vector<app::WindowName>{c.window});
        Exit();
        EXPECT_EQ(SavedConfig()->t_ViewCh, c.saved);
    }
}

TEST_F(Startup, WithoutTheSpreadsheetApplicationLogsBecomeCsvAndStaySo) {
    Usable();
    // Logs stored as format 1 switch to format 2 when the application is missing, and the exit
    // saves the 2.
    EarlierConfig([](ELM327_Info& d) { d.t_LogSaveFormat = 1; });
    server_.SetInstalled(false);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Form1()->device.ExcelInstallCheck, 0);
    EXPECT_EQ(Form1()->device.ExcelInstallVersion, 0);
    Exit();
    EXPECT_EQ(SavedConfig()->t_LogSaveFormat, 2);
}

// The major version is the application's version text rounded half to even; a text that is no
// number keeps the version at 0, and the application still counts as found.
TEST_F(Startup, SpreadsheetVersionIsItsTextAsAWholeNumber) {
    // Rounding half to even takes 12.5 down to 12 and 13.5 up to 14. Surrounding blanks are
    // accepted, but a second dot, a comma, an empty text or a word gives 0.
    const struct {
        const char* text;
        int32_t version;
    } cases[] = {{"16.0", 16},     {"12.5", 12}, {"13.5", 14}, {"15", 15},  {" 9.0 ", 9},
                 {"16.0.4266", 0}, {"16,0", 0},  {"", 0},      {"Excel", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const testsupport::SpreadsheetVersion version(c.text);
        ELM327_Info device(program_.string());
        // Called directly, so only the probe runs. The log format stays 1 because the application
        // is found.
        Common_Function::Check_Excel_Install(device);
        EXPECT_EQ(device.ExcelInstallCheck, 1);
        EXPECT_EQ(device.ExcelInstallVersion, c.version);
        EXPECT_EQ(device.t_LogSaveFormat, 1);
    }
}

// ---- the library and driver check ----

TEST_F(Startup, TheDriverMaskNamesTheInstalledDriverLibraries) {
    InstallLibrary();
    struct Case {
        std::vector<const char*> files;
        int32_t mask;
    };
    // Each driver library adds a bit: canusbdrv 1, IFCan 2, canlib32 4. So all three give 7, and
    // canusbdrv with IFCan gives 3.
    const Case cases[] = {
        {{"libcanusbdrv.so", "libIFCan.so", "libcanlib32.so"}, 7},
        {{"libcanlib32.so"}, 4},
        {{"libIFCan.so"}, 2},
        {{"libcanusbdrv.so", "libIFCan.so"}, 3},
    };
    const ELM327_Info device(program_.string());
    for (const Case& c : cases) {
        fs::remove_all(system_);
        fs::create_directories(system_);
        // Plain files are enough, since only their presence is checked.
        for (const char* file : c.files) std::ofstream(system_ / file) << "only looked for";
        EXPECT_EQ(Common_Function::Check_Driver_Install(device), c.mask);
    }
    // The check itself raises no message box, even when some driver libraries are absent.
    EXPECT_TRUE(messages_.calls.empty());
}

TEST(LibraryVersion, IsComparedWithoutNulsAndSurroundingBlanks) {
    struct Case {
        std::string buffer;
        bool expected;
    };
    // NULs are dropped wherever they are, even inside the text, and spaces at either end are
    // trimmed. Case matters, a tab is not trimmed, and an extra digit or an all-NUL buffer fails.
    // The explicit lengths keep the embedded NULs. "Ver\0" and "1.21" are separate literals
    // because "\01" would read as one octal escape.
    const Case cases[] = {
        {std::string("Ver1.21\0", 8), true},
        {std::string(" Ver1.21 \0", 10), true},
        {std::string("Ver1.21\0\0\0\0\0\0\0\0\0", 16), true},
        {std::string("Ver\0"
                     "1.21",
                     8),
         true},
        {std::string("ver1.21\0", 8), false},
        {std::string("Ver1.2\0", 7), false},
        {std::string("Ver1.21\t", 8), false},
        {std::string("Ver1.210", 8), false},
        {std::string(16, '\0'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Common_Function::IsExpectedLibraryVersion(c.buffer), c.expected) << c.buffer;
}

}  // namespace
}  // namespace startup_test
