#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/win/binary_file.h"
#include "platform/win/clock.h"
#include "platform/win/diagnostics.h"
#include "platform/win/events.h"
#include "platform/win/file_system.h"
#include "platform/win/message_box.h"
#include "platform/win/special_folders.h"
#include "tests/support/fifo.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Clock, MonotonicAndPositive) {
    const int64_t a = win::timeGetTime();
    const int64_t b = win::timeGetTime();
    EXPECT_GT(a, 0);
    EXPECT_GE(b, a);
}

TEST(FileSystem, PathsAndFolders) {
    const testsupport::TempFolder folder("file_system");
    const std::string d = folder.Path("created");
    EXPECT_FALSE(win::FolderExists(""));
    EXPECT_FALSE(win::FileExists(""));
    EXPECT_TRUE(win::CreateFolder(d));
    EXPECT_FALSE(win::CreateFolder(d + "/a/b"));
    const std::string file = win::BuildPath(d, "x.dat");
    EXPECT_EQ(file, d + "/x.dat");
    EXPECT_EQ(win::BuildPath(d + "/", "x.dat"), file);
    std::ofstream(file) << "x";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_TRUE(win::FileExists(file));
    EXPECT_FALSE(win::FolderExists(file));
    EXPECT_TRUE(win::DeleteFile(file));
    EXPECT_FALSE(win::FileExists(file));
    EXPECT_EQ(win::GetParentFolderName("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(win::GetParentFolderName("/a/"), "/");
    EXPECT_EQ(win::GetFileName("/a/b/c.txt"), "c.txt");
}

TEST(BinaryFile, ReadingStopsAtTheEnd) {
    const testsupport::TempFolder folder("binary_file");
    const std::string path = folder.Path("f.dat");

    win::BinaryFile missing;
    EXPECT_FALSE(missing.OpenForReading(path));

    std::ofstream(path, std::ios::binary) << std::string("XYc\0def", 7);

    win::BinaryFile r;
    ASSERT_TRUE(r.OpenForReading(path));
    std::string got;
    ASSERT_TRUE(r.Read(4, got));
    EXPECT_EQ(got, std::string("XYc\0", 4));
    ASSERT_TRUE(r.Read(100, got));
    EXPECT_EQ(got, "def");
    ASSERT_TRUE(r.Read(4, got));
    EXPECT_EQ(got, "");
    EXPECT_TRUE(r.Close());
}

TEST(SpecialFolders, TestSeamAndDefaults) {
    const std::string program = win::ProgramFolder();
    EXPECT_EQ(win::SystemFolder(), program + "/drivers");
    EXPECT_TRUE(win::FolderExists(program));
    {
        const testsupport::SpecialFolders own("/p", "/d", "/s");
        EXPECT_EQ(win::ProgramFolder(), "/p");
        EXPECT_EQ(win::DesktopFolder(), "/d");
        EXPECT_EQ(win::SystemFolder(), "/s");
    }
    EXPECT_EQ(win::ProgramFolder(), program);
    EXPECT_EQ(win::SystemFolder(), program + "/drivers");
}

// The real desktop folder, named by the user's desktop settings in a home folder of the test's own.
class DesktopForFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "program");
        std::filesystem::create_directories(root_ / "home" / ".config");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) saved_.emplace_back(name, qgetenv(name));
        qputenv("HOME", QByteArray::fromStdString((root_ / "home").string()));
        qunsetenv("XDG_CONFIG_HOME");
        folders_.PointAt((root_ / "program").string(), "", "");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    void NameDesktop(const std::string& entry) {
        std::ofstream(root_ / "home" / ".config" / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << entry << "\"\n";
    }

    const testsupport::TempFolder own_folder_{"desktop_test"};
    const std::filesystem::path root_ = own_folder_.Path();
    std::vector<std::pair<const char*, QByteArray>> saved_;
    testsupport::SpecialFolders folders_;
};

TEST_F(DesktopForFiles, MissingDesktopIsCreatedOrElseTheProgramFolderIsUsed) {
    const std::string home = (root_ / "home").string();
    const std::string program = (root_ / "program").string();
    std::ofstream(root_ / "home" / "plain") << "x";
    struct Case {
        const char* entry;  // the desktop settings' entry; nullptr: no settings file
        std::string folder;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {nullptr,
         home + "/Desktop",
         {"Brivane: the desktop folder " + home + "/Desktop was missing and has been created"}},
        {nullptr, home + "/Desktop", {}},
        {"$HOME/Schreibtisch/Mein Tisch",
         home + "/Schreibtisch/Mein Tisch",
         {"Brivane: the desktop folder " + home + "/Schreibtisch/Mein Tisch was missing and has been created"}},
        {"$HOME/plain/Desktop",
         program,
         {"Brivane: cannot create the desktop folder " + home +
          "/plain/Desktop: Not a directory; using the program folder " + program}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "no settings");
        if (c.entry) NameDesktop(c.entry);
        win::DiagnosticsForTest diagnostics;
        EXPECT_EQ(win::DesktopFolderForFiles(), c.folder);
        EXPECT_TRUE(win::FolderExists(c.folder));
        EXPECT_EQ(diagnostics.Lines(), c.lines);
    }
}

// The desktop settings may name only absolute folders: any other entry counts as no entry, never
// as a folder in the current folder.
TEST_F(DesktopForFiles, AnEntryThatIsNoAbsolutePathIsIgnored) {
    const std::string home = (root_ / "home").string();
    const std::filesystem::path current = root_ / "current";
    std::filesystem::create_directories(current);
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(current);
    for (const char* entry : {"Desktop", "", "./Schreibtisch", "~/Schreibtisch"}) {
        SCOPED_TRACE(entry);
        NameDesktop(entry);
        win::DiagnosticsForTest diagnostics;
        EXPECT_EQ(win::DesktopFolder(), home + "/Desktop");
        EXPECT_EQ(win::DesktopFolderForFiles(), home + "/Desktop");
    }
    std::filesystem::current_path(was);
    EXPECT_TRUE(std::filesystem::is_empty(current));
}

// The user dirs file, also where XDG_CONFIG_HOME puts it, is read only when it is a regular file
// or a link to one: anything else counts as missing, told in one line on standard error, and a
// FIFO is never opened (that would wait for a writer for ever).
TEST_F(DesktopForFiles, UserDirsFileIsReadOnlyWhenItIsARegularFile) {
    namespace fs = std::filesystem;
    const std::string home = (root_ / "home").string();
    const fs::path config = root_ / "config";
    fs::create_directories(config);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
    const std::string file = (config / "user-dirs.dirs").string();
    std::ofstream(root_ / "dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch/\"\n";
    const struct {
        const char* name;
        std::function<std::unique_ptr<testsupport::Fifo>()> make;
        std::string folder;
        std::vector<std::string> lines;
    } cases[] = {
        {"a link to a regular file",
         [&] {
             fs::create_symlink(root_ / "dirs", file);
             return nullptr;
         },
         home + "/Schreibtisch",
         {}},
        {"a FIFO",
         [&] { return std::make_unique<testsupport::Fifo>(file); },
         home + "/Desktop",
         {"Brivane: cannot read the desktop settings " + file + ": not a regular file (a FIFO)"}},
        {"a folder",
         [&] {
             fs::create_directory(file);
             return nullptr;
         },
         home + "/Desktop",
         {"Brivane: cannot read the desktop settings " + file + ": Is a directory"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<testsupport::Fifo> fifo = c.make();
        {
            win::DiagnosticsForTest diagnostics;
            EXPECT_EQ(win::DesktopFolder(), c.folder);
            EXPECT_EQ(diagnostics.Lines(), c.lines);
        }
        if (!fifo) fs::remove(file);
    }
}

TEST(MessageBox, HandlerSeesCanonicalCall) {
    win::MessageBoxCall seen;
    const testsupport::MessageBoxHandler handler([&](const win::MessageBoxCall& call) {
        seen = call;
        return win::vbYes;
    });
    EXPECT_EQ(win::MsgBox("a\r\nb", win::vbYesNo | win::vbExclamation, "T"), win::vbYes);
    EXPECT_EQ(seen.prompt, "a\r\nb");
    EXPECT_EQ(seen.style, win::vbYesNo | win::vbExclamation);
    EXPECT_EQ(seen.title, "T");
}

TEST(MessageBox, NoWaitBoxStaysOpenBesideTheProgram) {
    {
        win::MessageBoxCall seen;
        const testsupport::MessageBoxHandler handler([&](const win::MessageBoxCall& call) {
            seen = call;
            return win::vbOK;
        });
        win::MsgBoxNoWait("AVIStreamRelease Error:1", win::vbOKOnly, "");
        EXPECT_EQ(seen.prompt, "AVIStreamRelease Error:1");
        EXPECT_EQ(seen.title, "brivane");
    }

    win::MsgBoxNoWait("a\r\nb", win::vbOKOnly, "T");  // returns at once
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b != nullptr && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "a\nb");
    EXPECT_EQ(box->windowTitle(), "T");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    QPointer<QMessageBox> watch(box);
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

// The boxes' standard buttons read in Japanese, as the platform's own do (the oscilloscope
// settings' reset asks with OK and Cancel); the answer is the button's, whatever its text.
TEST(MessageBox, StandardButtonsReadInJapanese) {
    const struct {
        int buttons;
        QMessageBox::StandardButton accept, reject;
        QString accept_text, reject_text;
        int rejected;
    } cases[] = {
        {win::vbOKCancel, QMessageBox::Ok, QMessageBox::Cancel, "OK", QStringLiteral("キャンセル"), win::vbCancel},
        {win::vbYesNo, QMessageBox::Yes, QMessageBox::No, QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"),
         win::vbNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept_text.toStdString());
        QString accept_text, reject_text;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            answer.stop();
            accept_text = box->button(c.accept)->text();
            reject_text = box->button(c.reject)->text();
            box->button(c.reject)->click();
        });
        answer.start(5);
        EXPECT_EQ(win::MsgBox("a", c.buttons | win::vbExclamation, "T"), c.rejected);
        EXPECT_EQ(accept_text, c.accept_text);
        EXPECT_EQ(reject_text, c.reject_text);
    }
}

TEST(Events, WaitIsBoundedAndTimersRun) {
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    const int64_t start = win::timeGetTime();
    const long long calls = win::DoEventsCalls();
    while (!fired && win::timeGetTime() - start < 5000) win::DoEventsOrWait(1);
    EXPECT_TRUE(fired);
    EXPECT_GT(win::DoEventsCalls(), calls);
}

}  // namespace
