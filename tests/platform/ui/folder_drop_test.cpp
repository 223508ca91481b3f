#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "platform/ui/folder_drop.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_actions.h"

namespace {

class FolderDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::create_directories(dir_.Path("logs/run1")));
        std::ofstream(root_ + "/logs/a.csv") << "x";
    }

    QUrl Local(const std::string& relative) const {
        return QUrl::fromLocalFile(QString::fromStdString(root_ + relative));
    }

    const testsupport::TempFolder dir_{"folder_drop"};
    const std::string root_ = dir_.Path();
};

TEST_F(FolderDropTest, FolderGivesItselfAndFileItsFolder) {
    struct Case {
        std::string name;
        QList<QUrl> urls;
        std::optional<std::string> folder;
    };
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
    QMimeData text;
    text.setText(QString::fromStdString(root_ + "/logs/run1"));
    EXPECT_EQ(ui::DroppedFolder(text), std::nullopt);
}

TEST_F(FolderDropTest, TargetReportsFolderDropsAndRefusesText) {
    QLineEdit box;
    box.setReadOnly(true);
    box.setText("kept");
    ui::FolderDrop drop(&box);
    QSignalSpy dropped(&drop, &ui::FolderDrop::folderDropped);

    EXPECT_FALSE(testsupport::DropText(&box, "typed"));
    EXPECT_EQ(box.text(), "kept");
    EXPECT_EQ(dropped.count(), 0);

    EXPECT_TRUE(testsupport::DropPaths(&box, {root_ + "/logs/a.csv"}));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toString().toStdString(), root_ + "/logs");
}

}  // namespace
