#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/win/binary_file.h"
#include "platform/win/clock.h"
#include "platform/win/events.h"
#include "platform/win/file_system.h"
#include "platform/win/message_box.h"
#include "platform/win/special_folders.h"
#include "platform/win/text_file.h"
#include "tests/support/seams.h"

namespace {

TEST(Clock, MonotonicAndPositive) {
    const int64_t a = win::timeGetTime();
    const int64_t b = win::timeGetTime();
    EXPECT_GT(a, 0);
    EXPECT_GE(b, a);
}

TEST(FileSystem, PathsAndFolders) {
    const auto dir = std::filesystem::temp_directory_path() / "brivane_win_test";
    std::filesystem::remove_all(dir);
    const std::string d = dir.string();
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
    std::filesystem::remove_all(dir);
}

TEST(BinaryFile, WritingKeepsTheOldTailAndReadingStopsAtTheEnd) {
    const auto dir = std::filesystem::temp_directory_path() / "brivane_binary_file_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "f.dat").string();

    win::BinaryFile missing;
    EXPECT_FALSE(missing.OpenForReading(path));

    win::BinaryFile w;
    ASSERT_TRUE(w.OpenForWriting(path));
    ASSERT_TRUE(w.Write(std::string("abc\0def", 7)));
    ASSERT_TRUE(w.Close());
    ASSERT_TRUE(w.OpenForWriting(path));
    ASSERT_TRUE(w.Write("XY"));
    ASSERT_TRUE(w.Close());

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
    std::filesystem::remove_all(dir);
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

TEST(TextFile, WritesPiecesReplacesAndGivesReasons) {
    const auto dir = std::filesystem::temp_directory_path() / "brivane_text_file_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "a.csv").string();
    std::ofstream(file) << "an older and longer text";
    EXPECT_EQ(win::WriteNewFile(file, {"ab", "", std::string_view("c\0d", 3)}), "");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("abc\0d", 5));
    EXPECT_EQ(win::WriteNewFile((dir / "missing" / "a.csv").string(), {"x"}), "No such file or directory");
    EXPECT_EQ(win::WriteNewFile(dir.string(), {"x"}), "Is a directory");
    EXPECT_FALSE(win::FileExists((dir / "missing" / "a.csv").string()));
    std::filesystem::remove_all(dir);
}
