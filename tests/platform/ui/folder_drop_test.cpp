/*
 * Tests how dropped data becomes a folder. DroppedFolder turns the first local URL of a drop into
 * a folder path, and a file gives its parent folder. FolderDrop reports that folder from a widget
 * and refuses plain text. The folder choice made by AddFolderChoice turns down a folder whose name
 * a settings file cannot keep, and a message box recorder catches that refusal so nothing is
 * shown. The fixture builds a fresh temporary tree for each test, holding the folder logs/run1 and
 * the file logs/a.csv, and the tests drop paths from it.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "platform/ui/dialog_controls.h"
#include "platform/ui/folder_drop.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_actions.h"

namespace {

class FolderDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // create_directories also makes logs, the folder that the file cases expect as their
        // result.
        ASSERT_TRUE(std::filesystem::create_directories(dir_.Path("logs/run1")));
        // The file must exist so that it is a file and not a folder; one byte is enough.
        std::ofstream(root_ + "/logs/a.csv") << "x";
    }

    // Builds a local-file URL for a path given relative to the temporary folder, for example
    // "/logs/a.csv".
    QUrl Local(const std::string& relative) const {
        return QUrl::fromLocalFile(QString::fromStdString(root_ + relative));
    }

    // dir_ is declared before root_, so it is built first and root_ can take its path; swapping
    // the two members would read a folder that is not yet built.
    const testsupport::TempFolder dir_{"folder_drop"};
    const std::string root_ = dir_.Path();
};

TEST_F(FolderDropTest, FolderGivesItselfAndFileItsFolder) {
    struct Case {
        std::string name;
        QList<QUrl> urls;
        std::optional<std::string> folder;
    };
    // A file gives its parent folder and a final slash is dropped. Only the first local URL
    // counts, and web addresses are skipped over, so a drop of nothing but a web address gives no
    // folder.
    const Case cases[] = {
        {"folder", {Local("/logs/run1")}, root_ + "/logs/run1"},
        {"folder with final slash", {Local("/logs/run1/")}, root_ + "/logs/run1"},
        {"file", {Local("/logs/a.csv")}, root_ + "/logs"},
        {"first item counts", {Local("/logs/a.csv"), Local("/logs/run1")}, root_ + "/logs"},
        {"first local item counts", {QUrl("https://example.org/x"), Local("/logs/run1")}, root_ + "/logs/run1"},
        {"root folder", {QUrl::fromLocalFile("/")}, "/"},
        {"web address only", {QUrl("https://example.org/x")}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setUrls(c.urls);
        EXPECT_EQ(ui::DroppedFolder(data), c.folder);
    }
    // Text that spells out a path is not a URL list, so it gives no folder.
    QMimeData text;
    text.setText(QString::fromStdString(root_ + "/logs/run1"));
    EXPECT_EQ(ui::DroppedFolder(text), std::nullopt);
}

TEST_F(FolderDropTest, TargetReportsFolderDropsAndRefusesText) {
    QLineEdit box;
    box.setReadOnly(true);
    box.setText("kept");
    ui::FolderDrop drop(&box);
    // The spy records each folderDropped emission, with the folder as its first argument.
    QSignalSpy dropped(&drop, &ui::FolderDrop::folderDropped);

    // The text drop is refused, so DropText returns false, and the read-only box keeps its text.
    EXPECT_FALSE(testsupport::DropText(&box, "typed"));
    EXPECT_EQ(box.text(), "kept");
    EXPECT_EQ(dropped.count(), 0);

    // Dropping the file a.csv reports its folder, logs, once.
    EXPECT_TRUE(testsupport::DropPaths(&box, {root_ + "/logs/a.csv"}));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toString().toStdString(), root_ + "/logs");
}

// The folder choice takes a dropped folder only when a settings file can keep its name; else it
// says which character cannot be kept, and the box keeps the folder it had.
TEST_F(FolderDropTest, FolderChoiceRefusesAFolderASettingsFileCannotKeep) {
    // One folder name holds ö, which the settings encoding lacks; the other holds Japanese
    // characters and 〜, which it keeps.
    ASSERT_TRUE(std::filesystem::create_directories(dir_.Path("jörg/Messungen")));
    ASSERT_TRUE(std::filesystem::create_directories(dir_.Path("ログ〜/run1")));
    QWidget frame;
    QButtonGroup group;
    const ui::FolderChoice choice = ui::AddFolderChoice(&frame, &group, QStringLiteral("Brivane Ver1.13"));
    choice.box->setFolder("/kept");
    testsupport::MessageBoxes boxes;

    // The drop onto the picture is taken, yet the folder is refused. The box keeps /kept, and
    // exactly one message box names ö with its code point, under the title given to
    // AddFolderChoice.
    EXPECT_TRUE(testsupport::DropPaths(choice.picture, {root_ + "/jörg/Messungen"}));
    EXPECT_EQ(choice.box->folder(), "/kept");
    EXPECT_EQ(choice.box->text(), "/kept");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_TRUE(boxes.calls[0].prompt.startsWith(QStringLiteral("「ö」（U+00F6）は保存できない文字です。")));
    EXPECT_EQ(boxes.calls[0].title, QStringLiteral("Brivane Ver1.13"));

    // Dropping onto the box itself also works; this folder is accepted and adds no message box, so
    // the count stays at 1.
    EXPECT_TRUE(testsupport::DropPaths(choice.box, {root_ + "/ログ〜/run1"}));
    EXPECT_EQ(choice.box->folder(), root_ + "/ログ〜/run1");
    EXPECT_EQ(boxes.calls.size(), 1u);
}

// The box gives back the very bytes of the folder it was given, also those that are no UTF-8.
TEST(FolderBox, KeepsTheBytesOfItsFolder) {
    ui::FolderBox box(nullptr);
    // The first path holds a byte that is not valid UTF-8, and the empty path must come back
    // unchanged as well.
    for (const std::string folder : {"/home/h\xE9me/Desktop", "/home/jörg", ""}) {
        box.setFolder(folder);
        EXPECT_EQ(box.folder(), folder);
    }
    // A FolderBox is read-only without being told to be.
    EXPECT_TRUE(box.isReadOnly());
}

}  // namespace
