/*
 * Tests the platform layer's clock, file helpers, message boxes and event pumping against the real
 * file system and real Qt widgets. Some message-box tests install a scoped handler that records
 * each call and supplies the answer. Others let a real QMessageBox appear and inspect it, or use a
 * polling timer to click one of its buttons while MsgBox blocks. The events test checks that
 * DoEventsOrWait lets queued Qt timers fire.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/win/clock.h"
#include "platform/win/events.h"
#include "platform/win/file_system.h"
#include "platform/win/message_box.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Clock, MonotonicAndPositive) {
    const int64_t a = win::timeGetTime();
    const int64_t b = win::timeGetTime();
    EXPECT_GT(a, 0);
    // Only non-decreasing is required, because two calls in a row may return the same millisecond.
    EXPECT_GE(b, a);
}

TEST(FileSystem, PathsAndFolders) {
    const testsupport::TempFolder folder("file_system");
    const std::string d = folder.Path("created");
    EXPECT_FALSE(win::FolderExists(""));
    EXPECT_FALSE(win::FileExists(""));
    EXPECT_TRUE(win::CreateFolder(d));
    // Creating a folder fails when the intermediate level a does not exist yet under d.
    EXPECT_FALSE(win::CreateFolder(d + "/a/b"));
    const std::string file = win::BuildPath(d, "x.dat");
    EXPECT_EQ(file, d + "/x.dat");
    // A trailing separator on the folder is not doubled when the file name is joined.
    EXPECT_EQ(win::BuildPath(d + "/", "x.dat"), file);
    std::ofstream(file) << "x";
    // The file is made read-only first, so DeleteFile must remove it despite that.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_TRUE(win::FileExists(file));
    EXPECT_FALSE(win::FolderExists(file));
    EXPECT_TRUE(win::DeleteFile(file));
    EXPECT_FALSE(win::FileExists(file));
    EXPECT_EQ(win::GetParentFolderName("/a/b/c.txt"), "/a/b");
    // The trailing slash is ignored, and the parent of a top-level folder comes back as "/", not
    // as an empty string.
    EXPECT_EQ(win::GetParentFolderName("/a/"), "/");
    EXPECT_EQ(win::GetFileName("/a/b/c.txt"), "c.txt");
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
        // An empty title falls back to a default title instead of staying empty.
        EXPECT_EQ(seen.title, "brivane");
    }

    // The handler's scope has ended, so this call opens a real box, and the test must find it
    // among the visible top-level widgets.
    win::MsgBoxNoWait("a\r\nb", win::vbOKOnly, "T");  // returns at once
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b != nullptr && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    // The CR LF pair in the prompt is shown as a single newline.
    EXPECT_EQ(box->text(), "a\nb");
    EXPECT_EQ(box->windowTitle(), "T");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    QPointer<QMessageBox> watch(box);
    box->close();
    // Flushing the deferred deletes shows that closing the box also deletes it, so boxes that were
    // not waited for do not pile up.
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
        // MsgBox blocks in its own modal loop, so a 5 ms timer polls until the box is the active
        // modal widget. It then stops so it acts only once, reads both button texts and clicks the
        // reject button.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            answer.stop();
            accept_text = box->button(c.accept)->text();
            reject_text = box->button(c.reject)->text();
            box->button(c.reject)->click();
        });
        answer.start(5);
        // The value returned follows the button clicked (vbCancel or vbNo), whatever text that
        // button shows.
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
    // The call counter must have grown, which shows the loop really went through DoEventsOrWait.
    EXPECT_GT(win::DoEventsCalls(), calls);
}

}  // namespace
