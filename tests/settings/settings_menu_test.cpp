/*
 * Tests the file menu entries that export and import settings, with a save dialog whose every
 * showing is recorded and answered by the test. Chosen sets the file the dialog returns, and an
 * empty answer means cancel. Each test then checks how the dialog was shown, which folder
 * t_setting_file_path remembers, which files were written and which messages appeared. One dialog
 * object is passed to every entry, so options set by one entry carry into the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "export_fixture.h"
#include "platform/win/common_dialog.h"
#include "settings/settings_menu.h"
#include "tests/platform/spreadsheet/readback.h"
#include "tests/support/file_contents.h"

namespace {

// The export lets pending events through once before it saves.
namespace fs = std::filesystem;

// Both flag sets require an existing path and hide the read-only box; only export asks before
// overwriting, and only import keeps the current directory.
constexpr int kExportFlags = win::cdlOFNOverwritePrompt | win::cdlOFNPathMustExist | win::cdlOFNHideReadOnly;
constexpr int kImportFlags = win::cdlOFNPathMustExist | win::cdlOFNNoChangeDir | win::cdlOFNHideReadOnly;

// The dialog as the entry showed it.
struct Shown {
    QString title;
    std::string initDir;
    std::string fileName;
    QString filter;
    int filterIndex;
    int flags;
    bool operator==(const Shown&) const = default;
};

// Lets gtest print a Shown in failure messages.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{" << s.title.toStdString() << ", " << s.initDir << ", " << s.fileName << ", " << s.filter.toStdString()
         << ", " << s.filterIndex << ", " << s.flags << "}";
}

class SettingsMenu : public ExportFixture {
protected:
    // Creates the chosen folder so the path exists, makes the dialog answer with the file in it,
    // and returns the folder with a trailing slash, the form t_setting_file_path is expected to
    // take.
    std::string Chosen(const std::string& name) {
        fs::create_directories(Folder() + "/chosen");
        answer_ = Folder() + "/chosen/" + name;
        return Folder() + "/chosen/";
    }

    // One dialog object for the whole test, shared by every entry that is called.
    win::CommonDialog CommonDialog1;
    std::optional<std::string> answer_;
    std::vector<Shown> shown_;
    // Records each showing and returns answer_; an empty optional answers as a cancel.
    testsupport::SaveDialogHandler dialogs_{[this](const win::CommonDialog& d) {
        shown_.push_back({d.DialogTitle, d.InitDir, d.FileName, d.Filter, d.FilterIndex, d.Flags});
        return answer_;
    }};
};

// The workbook goes where the user chose, and the next dialog opens in that folder.
TEST_F(SettingsMenu, ExcelExportWritesTheChosenFileAndRemembersItsFolder) {
    const std::string folder = Chosen("Mine.xls");
    menu_file_export_excel_Click(CommonDialog1, *device_);

    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0],
              (Shown{"名前を付けて設定を保存", ProgramFolder(), "Brivane.xls", "xls ファイル|*.xls", 1, kExportFlags}));
    EXPECT_EQ(device_->t_setting_file_path, folder);
    EXPECT_EQ(FileKind(folder + "Mine.xls"), "xls");
    ExpectOneMessage("設定をxlsでエクスポートしました。\r\nMine.xls", win::vbOKOnly, "設定 Export");

    // The second dialog is cancelled but still shown, so the check sees the remembered folder and
    // the default file name again.
    answer_.reset();
    menu_file_export_excel_Click(CommonDialog1, *device_);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].initDir, folder);
    EXPECT_EQ(shown_[1].fileName, "Brivane.xls");
}

// A cancel changes nothing; without a spreadsheet application the folder is still remembered,
// and so it is by the CSV export, which writes nothing.
TEST_F(SettingsMenu, CancelNoSpreadsheetApplicationAndTheCsvExport) {
    // Each case shows the save dialog once and writes nothing in the chosen folder; only a cancel
    // leaves the remembered folder unchanged.
    const struct {
        const char* name;
        void (*entry)(win::CommonDialog&, ELM327_Info&);
        bool cancel;
        int installCheck;
        const char* fileName;
        const char* filter;
    } cases[] = {
        {"cancel", menu_file_export_excel_Click, true, 1, "Brivane.xls", "xls ファイル|*.xls"},
        {"no application", menu_file_export_excel_Click, false, 0, "Brivane.xls", "xls ファイル|*.xls"},
        {"csv", menu_file_export_csv_Click, false, 1, "Brivane.csv", "csv ファイル|*.csv"},
        {"csv cancel", menu_file_export_csv_Click, true, 1, "Brivane.csv", "csv ファイル|*.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        device_->t_setting_file_path = ProgramFolder();
        device_->ExcelInstallCheck = c.installCheck;
        // The CSV cases also pick Picked.xls, because only the folder of the answer matters here.
        const std::string folder = Chosen("Picked.xls");
        if (c.cancel) answer_.reset();

        c.entry(CommonDialog1, *device_);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0], (Shown{"名前を付けて設定を保存", ProgramFolder(), c.fileName, c.filter, 1, kExportFlags}));
        EXPECT_EQ(device_->t_setting_file_path, c.cancel ? ProgramFolder() : folder);
        EXPECT_TRUE(testsupport::FileNames(folder).empty());
    }
    // Across all four cases no message is shown and no spreadsheet instance is started.
    EXPECT_TRUE(messages_.calls.empty());
    EXPECT_TRUE(instances_.empty());
}

// No file can be imported: every chosen file ends in the failure message; a workbook or CSV
// file remembers its folder first.
TEST_F(SettingsMenu, ImportRemembersTheFolderOfAWorkbookOrCsvAndFails) {
    // The xls and csv extensions count in any letter case; xlsx, other extensions and no extension
    // do not.
    const struct {
        const char* name;
        bool remembered;
    } cases[] = {
        {"Brivane.xls", true},   {"a.CSV", true},        {"b.Xls", true},
        {"settings.txt", false}, {"noextension", false}, {"c.xlsx", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        messages_.calls.clear();
        device_->t_setting_file_path = ProgramFolder();
        const std::string folder = Chosen(c.name);

        menu_file_import_Click(CommonDialog1, *device_);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0], (Shown{"設定ファイルをインポート", ProgramFolder(), "Brivane.xls",
                                    "設定ファイル|*.csv;*.xls", 1, kImportFlags}));
        // The folder is remembered only for those extensions, yet every case ends in the same
        // failure message.
        EXPECT_EQ(device_->t_setting_file_path, c.remembered ? folder : ProgramFolder());
        ExpectOneMessage("設定のインポートに失敗しました。\r\n" + QString(c.name), win::vbCritical, "設定 import");
    }
    // With the answer reset, the dialog is cancelled.
    answer_.reset();
    messages_.calls.clear();
    menu_file_import_Click(CommonDialog1, *device_);
    EXPECT_TRUE(messages_.calls.empty()) << "a cancelled import says nothing";
    EXPECT_TRUE(instances_.empty());
}

// The panel keeps one dialog: the options of one entry stay set for the next.
TEST_F(SettingsMenu, OptionsAddUpOverUses) {
    // Choosing x.txt makes the import fail and leaves the CSV export writing nothing, so only the
    // flags matter here.
    Chosen("x.txt");
    menu_file_import_Click(CommonDialog1, *device_);
    menu_file_export_csv_Click(CommonDialog1, *device_);
    menu_file_import_Click(CommonDialog1, *device_);
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_EQ(shown_[0].flags, kImportFlags);
    // The export's flags are OR-ed onto those the import left, and a later import keeps them all.
    EXPECT_EQ(shown_[1].flags, kImportFlags | kExportFlags);
    EXPECT_EQ(shown_[2].flags, kImportFlags | kExportFlags);
}

}  // namespace
