/*
 * Tests win::WriteFile and related functions in a fresh temporary folder: the three write modes,
 * failures caused by the disk or by the path, targets that are not regular files, symbolic links,
 * racing writers of new files, and the cleanup of temporary files left by ended processes. Each
 * function reports failure as a reason string, empty on success, and most tests end by listing the
 * folder to show that no partial or temporary file stayed. WriteFailureForTest, FileSizeLimit and
 * NameClaimFallbackForTest change the conditions only while they are in scope.
 */
#include "platform/win/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temporary_files.h"

namespace fs = std::filesystem;

namespace {

class FileWrite : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static void Put(const std::string& path, const std::string& content) { std::ofstream(path) << content; }
    // The expected listings below are all written in name order.
    std::vector<std::string> Listing() const { return testsupport::FileNames(dir_); }

    const testsupport::TempFolder folder_{"file_write"};
    // dir_ is declared after folder_ because members are initialised in declaration order, so it
    // is read from an already built folder.
    const fs::path dir_ = folder_.Path();
};

// The content holds an embedded NUL, so it is built with an explicit length; a write that stopped
// at the NUL would leave only "ab".
const std::string kNew("ab\0c", 4);
// The same bytes split into three pieces, one of them empty, so WriteFile must join the pieces in
// order and cope with a piece of length zero.
const std::vector<std::string_view> kPieces{"ab", "", std::string_view("\0c", 2)};

TEST_F(FileWrite, EachModeOverAnExistingFile) {
    struct Case {
        win::WriteMode mode;
        const char* reason;
        std::string content;
    };
    // CreateNew refuses an existing file with the EEXIST text and leaves it untouched; the other
    // two modes replace the longer old text completely, so no tail of it remains.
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
        // Only the two named files exist afterwards, so no mode left a temporary file behind.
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
            // While full is in scope, writing fails with ENOSPC, whose text is returned as the
            // reason; no mode may leave the new file behind.
            win::WriteFailureForTest full(ENOSPC, 3);
            EXPECT_EQ(win::WriteFile(PathOf("new.csv"), mode, kPieces), "No space left on device");
        }
        EXPECT_TRUE(Listing().empty());
    }
    Put(PathOf("old.csv"), "old");
    {
        win::WriteFailureForTest full(ENOSPC, 1);
        // With ThroughTemporary the failing write hits the temporary file, so the old file stays
        // as it was and the temporary is gone.
        EXPECT_EQ(win::WriteFile(PathOf("old.csv"), win::WriteMode::ThroughTemporary, kPieces),
                  "No space left on device");
    }
    EXPECT_EQ(testsupport::ReadFile(PathOf("old.csv")), "old");
    EXPECT_EQ(Listing(), std::vector<std::string>{"old.csv"});
}

TEST_F(FileWrite, AFileSizeLimitLeavesNoTornFile) {
    Put(PathOf("old.csv"), "old");
    // 64 KiB is far above the 4096-byte limit, so both an existing and a new target fail with
    // "File too large" and neither changes the folder.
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
    // The reasons are the system's error texts for ENOENT, ENOTDIR and EISDIR; an empty path
    // counts as a missing file.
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
    // Nothing was created beside the two prepared entries, and the folder survived being named as
    // the target.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_TRUE(fs::is_directory(PathOf("folder")));
}

TEST_F(FileWrite, ThroughTemporaryKeepsPermissionsAndReportsTheWritersReason) {
    Put(PathOf("old.dat"), "old");
    // The old file gets 0640, and the replacement made through a temporary file must carry the
    // same permissions.
    fs::permissions(PathOf("old.dat"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(win::WriteFile(PathOf("old.dat"), win::WriteMode::ThroughTemporary, {"new"}), "");
    EXPECT_EQ(fs::status(PathOf("old.dat")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    std::string named;
    // The writer is handed a temporary path, and the non-empty string it returns comes back
    // unchanged as the reason; its half-written temporary is removed, and the target keeps "new".
    const std::string reason = win::WriteFileThroughTemporary(PathOf("old.dat"), [&](const std::string& temporary) {
        named = temporary;
        std::ofstream(temporary) << "half";
        return std::string("the writer gave up");
    });
    EXPECT_EQ(reason, "the writer gave up");
    // The temporary is placed in the target's own folder.
    EXPECT_EQ(fs::path(named).parent_path(), dir_);
    EXPECT_EQ(testsupport::ReadFile(PathOf("old.dat")), "new");
    EXPECT_EQ(Listing(), std::vector<std::string>{"old.dat"});
}

// Whatever is not a regular file is refused at once, before it is opened for writing: a FIFO
// without a reader would block the open for ever, and a link to a device would be replaced by a
// file with the device's permissions (0666 for /dev/zero).
TEST_F(FileWrite, NonRegularFilesAreRefusedAtOnceAndStayAsTheyWere) {
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    fs::create_symlink(PathOf("fifo"), PathOf("link to fifo"));
    fs::create_symlink("/dev/zero", PathOf("link to zero"));
    fs::create_symlink(PathOf("missing"), PathOf("link to nothing"));
    // The listing is taken after all four entries exist, so the final check shows that no mode
    // removed, replaced or added anything.
    const std::vector<std::string> before = Listing();
    struct Case {
        const char* name;
        const char* reason;
    };
    // The reason names the file type, and for a link the type of what it points to; a dangling
    // link counts as a link to nothing, not as a new file to create.
    const Case cases[] = {
        {"fifo", "not a regular file (a FIFO)"},
        {"link to fifo", "not a regular file (a link to a FIFO)"},
        {"link to zero", "not a regular file (a link to a character device)"},
        {"link to nothing", "not a regular file (a link to nothing)"},
    };
    for (const Case& c : cases) {
        for (const auto mode : {win::WriteMode::Replace, win::WriteMode::ThroughTemporary}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(mode)));
            EXPECT_EQ(win::WriteFile(PathOf(c.name), mode, {"x"}), c.reason);
        }
    }
    EXPECT_EQ(Listing(), before);
    // The FIFO is still a FIFO and the device link is still a link, with no regular file in their
    // place.
    EXPECT_TRUE(fs::is_fifo(PathOf("fifo")));
    EXPECT_TRUE(fs::is_symlink(PathOf("link to zero")));
}

// A file reached through a symbolic link is replaced in its own folder and keeps its permissions;
// the link stays a link. A new file gets what the umask leaves of 0666.
TEST_F(FileWrite, ThroughTemporaryWritesThroughASymbolicLink) {
    fs::create_directory(PathOf("elsewhere"));
    Put(PathOf("elsewhere/real.dat"), "old");
    fs::permissions(PathOf("elsewhere/real.dat"), fs::perms::owner_read | fs::perms::owner_write);
    // Both links are relative and resolved from their own folder: settings.dat points to
    // elsewhere/real.dat, and "link to link.dat" points to settings.dat, a chain of two.
    fs::create_symlink("elsewhere/real.dat", PathOf("settings.dat"));
    fs::create_symlink("settings.dat", PathOf("link to link.dat"));

    ASSERT_EQ(win::WriteFile(PathOf("settings.dat"), win::WriteMode::ThroughTemporary, {"new"}), "");
    EXPECT_TRUE(fs::is_symlink(PathOf("settings.dat")));
    EXPECT_EQ(testsupport::ReadFile(PathOf("elsewhere/real.dat")), "new");
    EXPECT_EQ(fs::status(PathOf("elsewhere/real.dat")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(win::WriteFile(PathOf("link to link.dat"), win::WriteMode::ThroughTemporary, {"newer"}), "");
    EXPECT_TRUE(fs::is_symlink(PathOf("link to link.dat")));
    EXPECT_EQ(testsupport::ReadFile(PathOf("elsewhere/real.dat")), "newer");
    // No temporary file stays in either folder; elsewhere holds only real.dat.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"elsewhere", "link to link.dat", "settings.dat"}));
    for (const auto& entry : fs::directory_iterator(PathOf("elsewhere")))
        EXPECT_EQ(entry.path().filename(), "real.dat");

    // umask 027 clears group write and every bit for others, so 0666 becomes 0640, owner read and
    // write plus group read; the old mask is restored before any assertion can return early.
    const mode_t umask = ::umask(027);
    const std::string reason = win::WriteFile(PathOf("new.dat"), win::WriteMode::ThroughTemporary, {"x"});
    ::umask(umask);
    ASSERT_EQ(reason, "");
    EXPECT_EQ(fs::status(PathOf("new.dat")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Two writers that chose one name: the one that comes second takes the next name, so both files
// stay, on every way the file system offers to claim a name without replacing. The last name may
// be replaced, and keeps the replaced file's permissions.
TEST_F(FileWrite, ANewFileTakesTheNextNameWhenItsNameWasTakenMeanwhile) {
    struct Case {
        std::vector<std::string> taken_meanwhile;
        const char* name_taken;
    };
    // taken_meanwhile names the files another writer creates while ours is being written, and
    // name_taken is where ours must end up; with a and b taken, ours lands on c, the last name,
    // which may be replaced.
    const Case cases[] = {
        {{}, "a"},
        {{"a"}, "b"},
        {{"a", "b"}, "c"},
    };
    // lacking is how many of the file system's ways to claim a name without replacing count as
    // missing, from none to two, so every case runs under each fallback.
    for (int lacking = 0; lacking <= 2; ++lacking) {
        const win::NameClaimFallbackForTest file_system(lacking);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(lacking) + " ways lacking, " + c.name_taken);
            // The folder is rebuilt each round so that no file from the previous case stays, and c
            // is put back with 0600.
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            Put(PathOf("c"), "the last one");
            fs::permissions(PathOf("c"), fs::perms::owner_read | fs::perms::owner_write);
            // Only the last name is marked true, as the one that may replace an existing file;
            // names.at throws past the third entry, so a request for a fourth name fails the test.
            const std::vector<win::NewFileName> names = {{PathOf("a")}, {PathOf("b")}, {PathOf("c"), true}};
            size_t asked = 0;
            std::string path;
            const std::string reason = win::WriteNewFileThroughTemporary(
                [&] { return names.at(asked++); },
                [&](const std::string& temporary) {
                    // The other writer's files appear only after the temporary has been handed
                    // out, so the name must be claimed after the write, not before it.
                    for (const std::string& name : c.taken_meanwhile) Put(PathOf(name), "another writer's");
                    return win::WriteFile(temporary, win::WriteMode::Replace, {"mine"});
                },
                path);
            ASSERT_EQ(reason, "");
            EXPECT_EQ(path, PathOf(c.name_taken));
            EXPECT_EQ(testsupport::ReadFile(path), "mine");
            for (const std::string& name : c.taken_meanwhile)
                EXPECT_EQ(testsupport::ReadFile(PathOf(name)), "another writer's");
            std::vector<std::string> expected = c.taken_meanwhile;
            expected.push_back(c.name_taken);
            // c exists in every case, so it is added to the expected listing only when ours did
            // not take it.
            if (expected.back() != "c") expected.push_back("c");
            EXPECT_EQ(Listing(), expected);
            // Whether ours replaced c or not, c ends with 0600, so a replacement keeps the
            // replaced file's permissions.
            EXPECT_EQ(fs::status(PathOf("c")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

// A crash leaves a temporary file behind; it goes once its process has ended, never while that
// process runs. Only names that a write gives its temporary file count, and only regular files.
TEST_F(FileWrite, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
    using testsupport::TemporaryName;
    // One process id whose process has ended and one whose process still runs; TemporaryName
    // builds the name a write gives its temporary file for a given file name and process id.
    const pid_t ended = testsupport::EndedProcessId();
    const pid_t running = testsupport::RunningProcessId();
    const std::string ended_log = TemporaryName("QZ24011513-001.csv", ended);
    // A temporary of a temporary is also removed once its process has ended.
    const std::string ended_workbook = TemporaryName(TemporaryName("QZ24011513-002.xlsx", ended), ended);
    const std::string running_log = TemporaryName("QZ24011513-003.csv", running, 1);
    // config.dat lacks the QZ prefix, so only the empty-prefix case removes it.
    const std::string ended_settings = TemporaryName("config.dat", ended);
    // Each of these breaks the temporary-name pattern in one way: no target name, no leading dot,
    // a counter that is not a number, an empty or zero process id, or a suffix other than .tmp.
    // None of them may be removed.
    const std::vector<std::string> never = {
        "." + std::to_string(ended) + "-0.tmp",
        "QZ24011513-004.csv." + std::to_string(ended) + "-0.tmp",
        ".QZ24011513-005.csv." + std::to_string(ended) + "-x.tmp",
        ".QZ24011513-006.csv.-0.tmp",
        ".QZ24011513-007.csv.0-0.tmp",
        ".QZ24011513-008.csv." + std::to_string(ended) + "-0.tmpx",
    };
    struct Case {
        const char* prefix;
        std::vector<std::string> removed;
    };
    const Case cases[] = {
        {"QZ", {ended_log, ended_workbook}},
        {"", {ended_log, ended_workbook, ended_settings}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        for (const std::string& name : {ended_log, ended_workbook, running_log, ended_settings}) Put(PathOf(name), "x");
        for (const std::string& name : never) Put(PathOf(name), "x");
        // A directory carrying a stale temporary's name stays, because only regular files count.
        const std::string folder_like_one = TemporaryName("QZ24011513-009.csv", ended);
        fs::create_directory(PathOf(folder_like_one));
        // kept is the listing before cleanup minus the names this case expects removed; the
        // running process's file, the look-alikes and the directory remain.
        std::vector<std::string> kept = Listing();
        std::erase_if(kept, [&](const std::string& name) {
            return std::find(c.removed.begin(), c.removed.end(), name) != c.removed.end();
        });

        // The prefix limits which target names count; an empty prefix lets every name count.
        win::RemoveStaleTemporaries(dir_.string(), c.prefix);
        EXPECT_EQ(Listing(), kept);
    }
}

}  // namespace
