/*
 * Checks where and under what names log files go. LogBaseFolder picks the base folder from a mode
 * and the chosen folder, and may rewrite that folder. NextLogFilePath numbers
 * QZ<date>-<number>.csv files in a folder. It remembers the last date and number in the caller's
 * strings, which later calls read back. LogFile writes through a temporary file and claims the
 * final name only at the end. CreateCommentSubFolder makes a numbered subfolder named after a
 * comment.
 */
#include "acquisition/log_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "common/file_names.h"
#include "tests/acquisition/temp_folders.h"
#include "tests/support/file_contents.h"
#include "tests/support/seams.h"

namespace fs = std::filesystem;
using namespace acquisition;

// Mode 0, mode 3 and any other unlisted mode give the program folder, and mode 1 gives the
// desktop. Mode 2 gives the chosen folder if it exists. Otherwise it falls back to the desktop and
// stores the desktop as the new chosen folder.
TEST(LogFiles, BaseFolderByMode) {
    TempFolders folders("log_base");
    const std::string chosen = folders.Root();
    struct Case {
        int mode;
        std::string chosen, base, chosen_after;
    } cases[] = {
        {0, chosen, folders.Program(), chosen},
        {1, chosen, folders.Desktop(), chosen},
        {2, chosen, chosen, chosen},
        {2, "", folders.Desktop(), folders.Desktop()},
        {2, chosen + "/missing", folders.Desktop(), folders.Desktop()},
        {3, chosen, folders.Program(), chosen},
        {-1, "", folders.Program(), ""},
    };
    // The loop takes each case by reference, so the chosen folder left behind by the call can be
    // checked.
    for (auto& c : cases) {
        EXPECT_EQ(LogBaseFolder(c.mode, c.chosen), c.base) << c.mode;
        EXPECT_EQ(c.chosen, c.chosen_after) << c.mode;
    }
}

// A missing desktop folder is created; one that cannot be gives way to the program folder, which
// mode 2 then keeps as its folder. Each is told in one line.
TEST(LogFiles, BaseFolderWhenTheDesktopIsMissing) {
    TempFolders folders("log_desktop");
    // "plain" is a file, so no folder can be created beneath it. That makes the desktop path
    // "plain/desktop" impossible to create.
    TempFolders::Touch(folders.Root() + "/plain");
    struct Case {
        std::string desktop;
        int mode;
        std::string base;
    } cases[] = {
        {folders.Root() + "/desktop one", 1, folders.Root() + "/desktop one"},
        {folders.Root() + "/desktop two", 2, folders.Root() + "/desktop two"},
        {folders.Root() + "/plain/desktop", 1, folders.Program()},
        {folders.Root() + "/plain/desktop", 2, folders.Program()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop + " " + std::to_string(c.mode));
        // The seam points the program, desktop and driver folders at test paths for this case
        // only.
        const testsupport::SpecialFolders seam(folders.Program(), c.desktop, BRIVANE_BIN_DIR "/drivers");
        testsupport::Diagnostics diagnostics;
        std::string chosen;
        EXPECT_EQ(LogBaseFolder(c.mode, chosen), c.base);
        EXPECT_TRUE(fs::is_directory(c.base));
        // Only mode 2 records the folder it used as the chosen one.
        EXPECT_EQ(chosen, c.mode == 2 ? c.base : "");
        EXPECT_EQ(diagnostics.Lines().size(), 1u);
    }
}

class LogFileNumbering : public ::testing::Test {
protected:
    TempFolders folders{"log_numbering"};
    // Full path of a log file for a date and a number.
    std::string Name(const std::string& date, const std::string& number) const {
        return folders.Program() + "/QZ" + date + "-" + number + ".csv";
    }
    // file_date and file_no carry the last name between calls, as a logging session would.
    std::string Next(const std::string& date) {
        return NextLogFilePath(folders.Program(), date, ".csv", file_date, file_no);
    }
    std::string file_date, file_no;
};

// With 001 to 003 present, numbering goes on at 004. Once 004 exists too, it goes on at 005.
TEST_F(LogFileNumbering, SkipsExistingFilesAndGoesOnFromTheLast) {
    for (const char* n : {"001", "002", "003"}) TempFolders::Touch(Name("24011513", n));
    EXPECT_EQ(Next("24011513"), Name("24011513", "004"));
    EXPECT_EQ(file_date, "24011513");
    EXPECT_EQ(file_no, "004");
    TempFolders::Touch(Name("24011513", "004"));
    EXPECT_EQ(Next("24011513"), Name("24011513", "005"));
    EXPECT_EQ(file_no, "005");
}

// The last number 007 belongs to another date key, so the new key starts again at 001.
TEST_F(LogFileNumbering, NewHourStartsAgainAtOne) {
    file_date = "24011513";
    file_no = "007";
    EXPECT_EQ(Next("24011514"), Name("24011514", "001"));
    EXPECT_EQ(file_date, "24011514");
    EXPECT_EQ(file_no, "001");
}

// Numbers grow to three digits and then to 1000. Once 1000 exists, it is handed out again instead
// of 1001.
TEST_F(LogFileNumbering, HundredAfterNinetyNineAndThousandIsReplaced) {
    for (int n = 1; n <= 99; ++n) TempFolders::Touch(Name("24011513", common::FileNumberText(n)));
    EXPECT_EQ(Next("24011513"), Name("24011513", "100"));
    for (int n = 100; n <= 1000; ++n) TempFolders::Touch(Name("24011513", common::FileNumberText(n)));
    EXPECT_EQ(Next("24011513"), Name("24011513", "1000"));
    EXPECT_EQ(Next("24011513"), Name("24011513", "1000"));
    EXPECT_EQ(file_no, "1000");
}

// Another instance that logs into the same folder writes the name this write chose before this
// write claims it: this file takes the next free number, and the other file stays. The last
// number is replaced as ever.
TEST_F(LogFileNumbering, AWriteTakesTheNextNumberWhenItsNameIsTakenMeanwhile) {
    struct Case {
        std::string last_no;                         // the session's last number, same hour
        std::vector<std::string> before, meanwhile;  // numbers taken before the name is chosen, and after
        std::string written;
    };
    // In the first case nothing exists, so 001 is chosen. Another writer then takes 001, and the
    // write moves to 002. In the third case 001 is taken meanwhile, so the next free number, 002,
    // wins even though 003 also appeared.
    const Case cases[] = {
        {"", {}, {"001"}, "002"},     {"", {"001"}, {"002", "003"}, "004"}, {"", {}, {"001", "003"}, "002"},
        {"999", {}, {"999"}, "1000"}, {"1000", {"1000"}, {}, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        fs::remove_all(folders.Program());
        fs::create_directories(folders.Program());
        for (const std::string& n : c.before) TempFolders::Touch(Name("24011513", n));
        // With no last number, the date is blank too, so the session has no previous name.
        file_date = c.last_no.empty() ? "" : "24011513";
        file_no = c.last_no;
        LogFile file(folders.Program(), "24011513", ".csv", file_date, file_no);
        // The callback writes to the temporary path. The touches inside it play the other instance
        // creating names before the write claims its own.
        const os::Status written = file.Write([&](const std::string& temporary) {
            for (const std::string& n : c.meanwhile) TempFolders::Touch(Name("24011513", n));
            std::ofstream(temporary) << "this log";
            return os::Status();
        });
        ASSERT_TRUE(written.ok()) << written.reason();
        EXPECT_EQ(file.Path(), Name("24011513", c.written));
        EXPECT_EQ(file_no, c.written);
        EXPECT_EQ(testsupport::ReadFile(file.Path()), "this log");
        for (const std::string& n : c.meanwhile) {
            if (n != c.written) {
                // Files made by Touch read "old", so this shows the other instance's files were
                // not overwritten.
                EXPECT_EQ(testsupport::ReadFile(Name("24011513", n)), "old");
            }
        }
        // The folder must hold exactly the written name plus every touched name. No temporary file
        // may remain.
        std::set<std::string> names = {Name("24011513", c.written)};
        for (const auto& numbers : {c.before, c.meanwhile})
            for (const std::string& n : numbers) names.insert(Name("24011513", n));
        std::vector<std::string> listing;
        for (const std::string& name : names) listing.push_back(fs::path(name).filename().string());
        EXPECT_EQ(testsupport::FileNames(folders.Program()), listing);
    }
}

TEST(LogFiles, CommentSubFolders) {
    TempFolders folders("log_subfolder");
    const std::string base = folders.Root();
    const auto exists = [&](const std::string& name) { return fs::is_directory(base + "/" + name); };

    // The third argument does not stop the first free name, the comment itself, from being used as
    // given.
    EXPECT_EQ(CreateCommentSubFolder(base, "A／B：C", "old"), "A／B：C");
    EXPECT_TRUE(exists("A／B：C"));
    // Once the comment's own name is taken, numbering starts at -002, never -001.
    EXPECT_EQ(CreateCommentSubFolder(base, "A／B：C", ""), "A／B：C-002");
    EXPECT_TRUE(exists("A／B：C-002"));
    // After -003 to -099 exist, the suffix grows to three digits, -100.
    for (int n = 3; n <= 99; ++n) fs::create_directory(base + "/A／B：C-" + common::FileNumberText(n));
    EXPECT_EQ(CreateCommentSubFolder(base, "A／B：C", ""), "A／B：C-100");
    EXPECT_TRUE(exists("A／B：C-100"));

    // A comment of line breaks only: the base itself is taken, so the dash and number alone name it.
    EXPECT_EQ(CreateCommentSubFolder(base, "", ""), "-002");
    EXPECT_TRUE(exists("-002"));

    // A missing base makes nothing and returns the third argument unchanged.
    EXPECT_EQ(CreateCommentSubFolder(base + "/missing", "x", "kept"), "kept");
    EXPECT_FALSE(fs::exists(base + "/missing"));
}

// With x and x-002 to x-1000 all present, the call reuses x-1000 and never makes x-1001.
TEST(LogFiles, CommentSubFolderNumberThousandIsReusedWhenEverythingIsTaken) {
    TempFolders folders("log_subfolder_full");
    const std::string base = folders.Root();
    fs::create_directory(base + "/x");
    for (int n = 2; n <= 1000; ++n) fs::create_directory(base + "/x-" + common::FileNumberText(n));
    EXPECT_EQ(CreateCommentSubFolder(base, "x", ""), "x-1000");
    EXPECT_FALSE(fs::exists(base + "/x-1001"));
}
