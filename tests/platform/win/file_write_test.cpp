#include "platform/win/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class FileWrite : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static void Put(const std::string& path, const std::string& content) { std::ofstream(path) << content; }
    std::vector<std::string> Listing() const { return testsupport::FileNames(dir_); }

    const testsupport::TempFolder folder_{"file_write"};
    const fs::path dir_ = folder_.Path();
};

const std::string kNew("ab\0c", 4);
const std::vector<std::string_view> kPieces{"ab", "", std::string_view("\0c", 2)};

TEST_F(FileWrite, EachModeOverAnExistingFile) {
    struct Case {
        win::WriteMode mode;
        const char* reason;
        std::string content;
    };
    const Case cases[] = {
        {win::WriteMode::Replace, "", kNew},
        {win::WriteMode::CreateNew, "File exists", "an older and longer text"},
        {win::WriteMode::ThroughTemporary, "", kNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(win::WriteFile(PathOf("fresh"), c.mode, kPieces), "");
        EXPECT_EQ(testsupport::ReadFile(PathOf("fresh")), kNew);
        Put(PathOf("old"), "an older and longer text");
        EXPECT_EQ(win::WriteFile(PathOf("old"), c.mode, kPieces), c.reason);
        EXPECT_EQ(testsupport::ReadFile(PathOf("old")), c.content);
        EXPECT_EQ(Listing(), (std::vector<std::string>{"fresh", "old"}));
        fs::remove(PathOf("fresh"));
    }
}

// A disk that fills up in the middle of a piece: nothing half-written stays, and a file that was
// there before the write through a temporary file is still whole.
TEST_F(FileWrite, AFullDiskLeavesNoTornFile) {
    for (const auto mode : {win::WriteMode::Replace, win::WriteMode::CreateNew, win::WriteMode::ThroughTemporary}) {
        SCOPED_TRACE(static_cast<int>(mode));
        {
            win::WriteFailureForTest full(ENOSPC, 3);
            EXPECT_EQ(win::WriteFile(PathOf("new.csv"), mode, kPieces), "No space left on device");
        }
        EXPECT_TRUE(Listing().empty());
    }
    Put(PathOf("old.csv"), "old");
    {
        win::WriteFailureForTest full(ENOSPC, 1);
        EXPECT_EQ(win::WriteFile(PathOf("old.csv"), win::WriteMode::ThroughTemporary, kPieces),
                  "No space left on device");
    }
    EXPECT_EQ(testsupport::ReadFile(PathOf("old.csv")), "old");
    EXPECT_EQ(Listing(), std::vector<std::string>{"old.csv"});
}

TEST_F(FileWrite, AFileSizeLimitLeavesNoTornFile) {
    Put(PathOf("old.csv"), "old");
    const std::string big(64 * 1024, 'x');
    {
        testsupport::FileSizeLimit limit(4096);
        EXPECT_EQ(win::WriteFile(PathOf("old.csv"), win::WriteMode::ThroughTemporary, {big}), "File too large");
        EXPECT_EQ(win::WriteFile(PathOf("new.csv"), win::WriteMode::ThroughTemporary, {big}), "File too large");
    }
    EXPECT_EQ(testsupport::ReadFile(PathOf("old.csv")), "old");
    EXPECT_EQ(Listing(), std::vector<std::string>{"old.csv"});
}

TEST_F(FileWrite, PathsThatCannotBeWritten) {
    fs::create_directory(PathOf("folder"));
    Put(PathOf("plain"), "x");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"", "No such file or directory"},
        {PathOf("missing/a.csv"), "No such file or directory"},
        {PathOf("plain/a.csv"), "Not a directory"},
        {PathOf("folder"), "Is a directory"},
    };
    for (const Case& c : cases) {
        for (const auto mode : {win::WriteMode::Replace, win::WriteMode::ThroughTemporary}) {
            SCOPED_TRACE(c.path + " " + std::to_string(static_cast<int>(mode)));
            EXPECT_EQ(win::WriteFile(c.path, mode, {"x"}), c.reason);
        }
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_TRUE(fs::is_directory(PathOf("folder")));
}

TEST_F(FileWrite, ThroughTemporaryKeepsPermissionsAndReportsTheWritersReason) {
    Put(PathOf("old.dat"), "old");
    fs::permissions(PathOf("old.dat"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(win::WriteFile(PathOf("old.dat"), win::WriteMode::ThroughTemporary, {"new"}), "");
    EXPECT_EQ(fs::status(PathOf("old.dat")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    std::string named;
    const std::string reason = win::WriteFileThroughTemporary(PathOf("old.dat"), [&](const std::string& temporary) {
        named = temporary;
        std::ofstream(temporary) << "half";
        return std::string("the writer gave up");
    });
    EXPECT_EQ(reason, "the writer gave up");
    EXPECT_EQ(fs::path(named).parent_path(), dir_);
    EXPECT_EQ(testsupport::ReadFile(PathOf("old.dat")), "new");
    EXPECT_EQ(Listing(), std::vector<std::string>{"old.dat"});
}

}  // namespace
