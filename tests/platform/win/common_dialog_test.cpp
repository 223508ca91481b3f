/*
 * Checks how win::CommonDialog turns its title, initial folder, file name, Filter, FilterIndex and
 * Flags into a Qt file dialog, and what ShowSave leaves in FileName and FileTitle afterwards.
 * NameFilters is tested alone on pipe-separated filter strings. The fixture tests drive the real
 * modal dialog: a timer polls for the active modal widget and then presses its buttons or types
 * into it. messages_.calls holds each message box asked for during a test, with its style, title
 * and prompt, so a refusal shown inside the dialog can be checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>

#include "platform/win/common_dialog.h"
#include "platform/win/message_box.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

namespace {

// Each pair is a description followed by a semicolon-separated pattern list; "a|*.a|b|*.b;*.c"
// gives two filters, and inside the parentheses the semicolons become spaces. An empty string, or
// one with no '|', gives no filter at all.
TEST(NameFilters, PairsBecomeQtFilters) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"xls ファイル|*.xls", {"xls ファイル (*.xls)"}},
        {"設定ファイル|*.csv;*.xls", {"設定ファイル (*.csv *.xls)"}},
        {"a|*.a|b|*.b;*.c", {"a (*.a)", "b (*.b *.c)"}},
        {"", {}},
        {"no pattern", {}},
    };
    // The filter string goes into the failure message, so a failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(win::NameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

// The real dialog, answered from inside its modal loop.
class RealSaveDialog : public ::testing::Test {
protected:
    void SetUp() override {
        dialog_.DialogTitle = "名前を付けて設定を保存";
        // InitDir is the test's own temporary folder, so every expected path below is Folder()
        // plus a file name.
        dialog_.InitDir = Folder();
        dialog_.FileName = "Brivane.xls";
        dialog_.Filter = "xls ファイル|*.xls|すべて|*.*";
        // FilterIndex counts from one, so 2 selects the second filter, "すべて (*.*)", as the first
        // test checks through selectedNameFilter.
        dialog_.FilterIndex = 2;
    }

    std::string Folder() const { return dir_.Path().string(); }

    // Runs act on the file dialog once ShowSave shows it.
    static void WhenShown(std::function<void(QFileDialog&)> act, int triesLeft = 500) {
        // The timer fires from the event loop that ShowSave's modal loop runs, so act is called
        // while ShowSave is still blocked; with 500 tries 10 ms apart, act is never called if no
        // file dialog is modal after about five seconds.
        QTimer::singleShot(10, [act, triesLeft] {
            // Only a QFileDialog counts; any other modal widget makes the cast null, and the poll
            // goes on.
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (shown) {
                act(*shown);
            } else if (triesLeft > 0) {
                WhenShown(act, triesLeft - 1);
            }
        });
    }

    static void PressSave(QFileDialog& shown) {
        // Clicks the dialog's Save button as a user would, so the dialog's acceptance, and any
        // check ShowSave makes on it, runs as it does for a real press.
        shown.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
    }

    // Types a path into the file name box and presses Save.
    static void Choose(QFileDialog& shown, const QString& path) {
        shown.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        PressSave(shown);
    }

    const testsupport::TempFolder dir_{"common_dialog"};
    win::CommonDialog dialog_;
    testsupport::MessageBoxes messages_;
};

TEST_F(RealSaveDialog, ShowsWhatWasPreparedAndGivesThePathAndTitle) {
    // With cdlOFNOverwritePrompt set, the dialog must ask before overwriting, so
    // DontConfirmOverwrite stays off; CancelKeepsTheNames checks the reverse with no flags.
    dialog_.Flags = win::cdlOFNOverwritePrompt | win::cdlOFNHideReadOnly;
    WhenShown([this](QFileDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "名前を付けて設定を保存");
        EXPECT_EQ(shown.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(shown.directory().absolutePath().toStdString(), Folder());
        EXPECT_EQ(shown.nameFilters(), (QStringList{"xls ファイル (*.xls)", "すべて (*.*)"}));
        EXPECT_EQ(shown.selectedNameFilter(), "すべて (*.*)");
        EXPECT_FALSE(shown.testOption(QFileDialog::DontConfirmOverwrite));
        ASSERT_FALSE(shown.selectedFiles().isEmpty());
        // The preset FileName is shown joined to InitDir. After Save the same full path comes back
        // in FileName, while FileTitle gets only the last part.
        EXPECT_EQ(shown.selectedFiles().first().toStdString(), Folder() + "/Brivane.xls");
        PressSave(shown);
    });
    // ShowSave blocks in its modal loop; the callback queued by WhenShown answers from inside that
    // loop.
    ASSERT_TRUE(dialog_.ShowSave());
    EXPECT_EQ(dialog_.FileName, Folder() + "/Brivane.xls");
    EXPECT_EQ(dialog_.FileTitle, "Brivane.xls");
}

TEST_F(RealSaveDialog, CancelKeepsTheNames) {
    dialog_.FileTitle = "before.xls";
    WhenShown([](QFileDialog& shown) {
        EXPECT_TRUE(shown.testOption(QFileDialog::DontConfirmOverwrite)) << "no overwrite question unless asked for";
        // reject() is the Cancel path: ShowSave returns false and leaves FileName and FileTitle as
        // they were set.
        shown.reject();
    });
    EXPECT_FALSE(dialog_.ShowSave());
    EXPECT_EQ(dialog_.FileName, "Brivane.xls");
    EXPECT_EQ(dialog_.FileTitle, "before.xls");
}

// A path in a missing folder is refused with a message while the dialog stays open, but only
// when the path must exist.
TEST_F(RealSaveDialog, PathMustExist) {
    const QString missing = QString::fromStdString(Folder() + "/missing/x.xls");
    // Both rounds share one fixture, so calls is cleared each round, and the dialog_ fields left
    // by the first round, FileName included, carry into the second.
    for (const bool mustExist : {true, false}) {
        SCOPED_TRACE(mustExist);
        messages_.calls.clear();
        dialog_.Flags = mustExist ? win::cdlOFNPathMustExist : 0;
        WhenShown([&](QFileDialog& shown) {
            Choose(shown, missing);
            // A closed dialog means the missing path was accepted, which is expected only without
            // the flag; if the dialog is still open, a path in the existing folder is chosen so
            // that ShowSave can return.
            if (!shown.isVisible()) return;
            EXPECT_TRUE(mustExist) << "refused although the path need not exist";
            Choose(shown, QString::fromStdString(Folder() + "/y.xls"));
        });
        ASSERT_TRUE(dialog_.ShowSave());
        if (mustExist) {
            EXPECT_EQ(dialog_.FileName, Folder() + "/y.xls");
            ASSERT_EQ(messages_.calls.size(), 1u);
            EXPECT_EQ(messages_.calls[0].style, win::vbExclamation);
            EXPECT_EQ(messages_.calls[0].title, "名前を付けて設定を保存");
            // The message starts with the refused path and a CRLF line break; more text follows.
            EXPECT_TRUE(messages_.calls[0].prompt.startsWith(missing + "\r\n"));
        } else {
            EXPECT_EQ(dialog_.FileName, missing.toStdString());
            EXPECT_TRUE(messages_.calls.empty());
        }
    }
}

}  // namespace
