#include "platform/os/file_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/os/temporary_files.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temporary_files.h"

namespace fs = std::filesystem;

namespace {

class FileWrite : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static void Put(const std::string& path, const std::string& content) { std::ofstream(path) << content; }
    std::vector<std::string> Listing() const { return testsupport::FileNames(dir_); }
    // Writes "mine" as a new file under the names next_name answers, after meanwhile has run (another
    // writer at work while the file is written); answers the reason and leaves the name in path.
    static std::string WriteMineAsNew(
        const std::function<os::NewFileName()>& next_name, std::string& path,
        const std::function<void()>& meanwhile = [] {}) {
        return os::WriteNewFileThroughTemporary(
                   next_name,
                   [&](const std::string& temporary) {
                       meanwhile();
                       return os::WriteFile(temporary, os::WriteMode::Overwrite, {"mine"});
                   },
                   path)
            .reason();
    }

    const testsupport::TempFolder folder_{"file_write"};
    const fs::path dir_ = folder_.Path();
};

const std::string kNew("ab\0c", 4);
const std::vector<std::string_view> kPieces{"ab", "", std::string_view("\0c", 2)};

TEST_F(FileWrite, EachModeOverAnExistingFile) {
    struct Case {
        os::WriteMode mode;
        const char* reason;
        std::string content;
    };
    const Case cases[] = {
        {os::WriteMode::Overwrite, "", kNew},
        {os::WriteMode::CreateNew, "File exists", "an older and longer text"},
        {os::WriteMode::ThroughTemporary, "", kNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(os::WriteFile(PathOf("fresh"), c.mode, kPieces).reason(), "");
        EXPECT_EQ(testsupport::ReadFile(PathOf("fresh")), kNew);
        Put(PathOf("old"), "an older and longer text");
        EXPECT_EQ(os::WriteFile(PathOf("old"), c.mode, kPieces).reason(), c.reason);
        EXPECT_EQ(testsupport::ReadFile(PathOf("old")), c.content);
        EXPECT_EQ(Listing(), (std::vector<std::string>{"fresh", "old"}));
        fs::remove(PathOf("fresh"));
    }
}

// A disk that fills up in the middle of a piece: nothing half-written stays, and a file that was
// there before the write through a temporary file is still whole.
TEST_F(FileWrite, AFullDiskLeavesNoTornFile) {
    for (const auto mode : {os::WriteMode::Overwrite, os::WriteMode::CreateNew, os::WriteMode::ThroughTemporary}) {
        SCOPED_TRACE(static_cast<int>(mode));
        {
            testsupport::FailingWrites full(ENOSPC, 3);
            EXPECT_EQ(os::WriteFile(PathOf("new.csv"), mode, kPieces).reason(), "No space left on device");
        }
        EXPECT_TRUE(Listing().empty());
    }
    Put(PathOf("old.csv"), "old");
    {
        testsupport::FailingWrites full(ENOSPC, 1);
        EXPECT_EQ(os::WriteFile(PathOf("old.csv"), os::WriteMode::ThroughTemporary, kPieces).reason(),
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
        EXPECT_EQ(os::WriteFile(PathOf("old.csv"), os::WriteMode::ThroughTemporary, {big}).reason(), "File too large");
        EXPECT_EQ(os::WriteFile(PathOf("new.csv"), os::WriteMode::ThroughTemporary, {big}).reason(), "File too large");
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
        for (const auto mode : {os::WriteMode::Overwrite, os::WriteMode::ThroughTemporary}) {
            SCOPED_TRACE(c.path + " " + std::to_string(static_cast<int>(mode)));
            EXPECT_EQ(os::WriteFile(c.path, mode, {"x"}).reason(), c.reason);
        }
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_TRUE(fs::is_directory(PathOf("folder")));
}

TEST_F(FileWrite, ThroughTemporaryKeepsPermissionsAndReportsTheWritersReason) {
    Put(PathOf("old.dat"), "old");
    fs::permissions(PathOf("old.dat"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(os::WriteFile(PathOf("old.dat"), os::WriteMode::ThroughTemporary, {"new"}).reason(), "");
    EXPECT_EQ(fs::status(PathOf("old.dat")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    std::string named;
    const std::string reason = os::WriteFileThroughTemporary(PathOf("old.dat"), [&](const std::string& temporary) {
                                   named = temporary;
                                   std::ofstream(temporary) << "half";
                                   return os::Status::Failure("the writer gave up");
                               }).reason();
    EXPECT_EQ(reason, "the writer gave up");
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
    const std::vector<std::string> before = Listing();
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo", "not a regular file (a FIFO)"},
        {"link to fifo", "not a regular file (a link to a FIFO)"},
        {"link to zero", "not a regular file (a link to a character device)"},
        {"link to nothing", "not a regular file (a link to nothing)"},
    };
    for (const Case& c : cases) {
        for (const auto mode : {os::WriteMode::Overwrite, os::WriteMode::ThroughTemporary}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(mode)));
            EXPECT_EQ(os::WriteFile(PathOf(c.name), mode, {"x"}).reason(), c.reason);
        }
    }
    EXPECT_EQ(Listing(), before);
    EXPECT_TRUE(fs::is_fifo(PathOf("fifo")));
    EXPECT_TRUE(fs::is_symlink(PathOf("link to zero")));
}

// A file reached through a symbolic link is replaced in its own folder and keeps its permissions;
// the link stays a link. A new file gets what the umask leaves of 0666.
TEST_F(FileWrite, ThroughTemporaryWritesThroughASymbolicLink) {
    fs::create_directory(PathOf("elsewhere"));
    Put(PathOf("elsewhere/real.dat"), "old");
    fs::permissions(PathOf("elsewhere/real.dat"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("elsewhere/real.dat", PathOf("settings.dat"));
    fs::create_symlink("settings.dat", PathOf("link to link.dat"));

    ASSERT_EQ(os::WriteFile(PathOf("settings.dat"), os::WriteMode::ThroughTemporary, {"new"}).reason(), "");
    EXPECT_TRUE(fs::is_symlink(PathOf("settings.dat")));
    EXPECT_EQ(testsupport::ReadFile(PathOf("elsewhere/real.dat")), "new");
    EXPECT_EQ(fs::status(PathOf("elsewhere/real.dat")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(os::WriteFile(PathOf("link to link.dat"), os::WriteMode::ThroughTemporary, {"newer"}).reason(), "");
    EXPECT_TRUE(fs::is_symlink(PathOf("link to link.dat")));
    EXPECT_EQ(testsupport::ReadFile(PathOf("elsewhere/real.dat")), "newer");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"elsewhere", "link to link.dat", "settings.dat"}));
    for (const auto& entry : fs::directory_iterator(PathOf("elsewhere")))
        EXPECT_EQ(entry.path().filename(), "real.dat");

    const mode_t umask = ::umask(027);
    const std::string reason = os::WriteFile(PathOf("new.dat"), os::WriteMode::ThroughTemporary, {"x"}).reason();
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
    const Case cases[] = {
        {{}, "a"},
        {{"a"}, "b"},
        {{"a", "b"}, "c"},
    };
    for (int lacking = 0; lacking <= 2; ++lacking) {
        const testsupport::NameClaimFallback file_system(lacking);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(lacking) + " ways lacking, " + c.name_taken);
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            Put(PathOf("c"), "the last one");
            fs::permissions(PathOf("c"), fs::perms::owner_read | fs::perms::owner_write);
            const std::vector<os::NewFileName> names = {{PathOf("a")}, {PathOf("b")}, {PathOf("c"), true}};
            size_t asked = 0;
            std::string path;
            const std::string reason = WriteMineAsNew([&] { return names.at(asked++); }, path,
                                                      [&] {
                                                          for (const std::string& name : c.taken_meanwhile)
                                                              Put(PathOf(name), "another writer's");
                                                      });
            ASSERT_EQ(reason, "");
            EXPECT_EQ(path, PathOf(c.name_taken));
            EXPECT_EQ(testsupport::ReadFile(path), "mine");
            for (const std::string& name : c.taken_meanwhile)
                EXPECT_EQ(testsupport::ReadFile(PathOf(name)), "another writer's");
            std::vector<std::string> expected = c.taken_meanwhile;
            expected.push_back(c.name_taken);
            if (expected.back() != "c") expected.push_back("c");
            EXPECT_EQ(Listing(), expected);
            EXPECT_EQ(fs::status(PathOf("c")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

// A name that may be replaced is replaced as a name: a symbolic link there goes, and the file it
// led to, in another folder, stays as it was.
TEST_F(FileWrite, ANameThatMayBeReplacedReplacesALinkNotWhatItLeadsTo) {
    fs::create_directory(PathOf("elsewhere"));
    Put(PathOf("elsewhere/other.csv"), "another folder's file");
    fs::create_symlink("elsewhere/other.csv", PathOf("last"));
    fs::create_symlink("elsewhere/missing.csv", PathOf("dangling"));
    for (const char* name : {"last", "dangling"}) {
        SCOPED_TRACE(name);
        std::string path;
        const std::string reason = WriteMineAsNew([&] { return os::NewFileName{PathOf(name), true}; }, path);
        ASSERT_EQ(reason, "");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf(name))));
        EXPECT_EQ(testsupport::ReadFile(PathOf(name)), "mine");
    }
    EXPECT_EQ(testsupport::ReadFile(PathOf("elsewhere/other.csv")), "another folder's file");
    EXPECT_EQ(testsupport::FileNames(dir_ / "elsewhere"), std::vector<std::string>{"other.csv"});
    EXPECT_EQ(Listing(), (std::vector<std::string>{"dangling", "elsewhere", "last"}));
}

// A network file system may lose the reply to a hard link it made and answer EEXIST when the
// request is sent again: the temporary file then has two names, and the name is the write's. A
// name that another file really has is skipped as ever.
TEST_F(FileWrite, AHardLinkWhoseReplyWasLostStillClaimsTheName) {
    const testsupport::NameClaimFallback file_system(1, true);
    struct Case {
        bool taken_meanwhile;
        const char* name_taken;
        std::vector<std::string> listing;
    };
    const Case cases[] = {
        {false, "a", {"a"}},
        {true, "b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name_taken);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::vector<std::string> names = {PathOf("a"), PathOf("b")};
        size_t asked = 0;
        std::string path;
        const std::string reason = WriteMineAsNew([&] { return os::NewFileName{names.at(asked++)}; }, path,
                                                  [&] {
                                                      if (c.taken_meanwhile) Put(PathOf("a"), "another writer's");
                                                  });
        ASSERT_EQ(reason, "");
        EXPECT_EQ(path, PathOf(c.name_taken));
        EXPECT_EQ(testsupport::ReadFile(path), "mine");
        EXPECT_EQ(Listing(), c.listing);
    }
}

// Once a file has its name, its folder is synced, once, so that a power cut cannot take the name
// back from the whole file: for a new file on each way of claiming a name, for a replaced file,
// and for the file a symbolic link leads to, in that file's folder.
TEST_F(FileWrite, TheFolderIsSyncedOnceTheFileHasItsName) {
    fs::create_directory(PathOf("elsewhere"));
    struct Synced {
        struct stat folder;
        std::string content;  // of the file's name at that moment
    };
    std::vector<Synced> synced;
    std::string file;
    const testsupport::FolderSync seam([&](int folder) {
        synced.push_back({{}, testsupport::ReadFile(file)});
        return ::fstat(folder, &synced.back().folder) == 0 ? 0 : EBADF;
    });
    const auto expect_one_sync = [&](const std::string& folder) {
        ASSERT_EQ(synced.size(), 1u);
        struct stat expected {};
        ASSERT_EQ(::stat(folder.c_str(), &expected), 0);
        EXPECT_EQ(synced[0].folder.st_dev, expected.st_dev);
        EXPECT_EQ(synced[0].folder.st_ino, expected.st_ino);
        EXPECT_EQ(synced[0].content, "mine");
        synced.clear();
    };
    for (int lacking = 0; lacking <= 2; ++lacking) {
        SCOPED_TRACE(std::to_string(lacking) + " ways lacking");
        const testsupport::NameClaimFallback file_system(lacking);
        file = PathOf("new" + std::to_string(lacking));
        std::string path;
        ASSERT_EQ(WriteMineAsNew([&] { return os::NewFileName{file}; }, path), "");
        expect_one_sync(dir_.string());
    }
    file = PathOf("settings.dat");
    ASSERT_EQ(os::WriteFile(file, os::WriteMode::ThroughTemporary, {"mine"}).reason(), "");
    expect_one_sync(dir_.string());
    ASSERT_EQ(os::WriteFile(file, os::WriteMode::ThroughTemporary, {"mine"}).reason(), "");
    expect_one_sync(dir_.string());
    Put(PathOf("elsewhere/real.dat"), "old");
    fs::create_symlink("elsewhere/real.dat", PathOf("link.dat"));
    file = PathOf("elsewhere/real.dat");
    ASSERT_EQ(os::WriteFile(PathOf("link.dat"), os::WriteMode::ThroughTemporary, {"mine"}).reason(), "");
    expect_one_sync(PathOf("elsewhere"));
}

// A file that has its name is saved: a folder sync that fails then is told in one line, and the
// write succeeds, whether it replaced a file or claimed a new name. A file system that cannot sync
// folders at all (EINVAL) says nothing.
TEST_F(FileWrite, AFailedFolderSyncAfterTheNameIsClaimedIsToldNotFailed) {
    struct Case {
        int error;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {EIO, {"Brivane: saved; the folder could not be synced: " + dir_.string() + ": Input/output error"}},
        {EINVAL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const testsupport::FolderSync failing([&c](int) { return c.error; });
        testsupport::Diagnostics diagnostics;
        EXPECT_EQ(os::WriteFile(PathOf("settings.dat"), os::WriteMode::ThroughTemporary, {"new"}).reason(), "");
        EXPECT_EQ(testsupport::ReadFile(PathOf("settings.dat")), "new");
        EXPECT_EQ(diagnostics.Lines(), c.lines);
    }
    testsupport::Diagnostics diagnostics;
    const testsupport::FolderSync failing([](int) { return EIO; });
    std::string path;
    EXPECT_EQ(WriteMineAsNew([&] { return os::NewFileName{PathOf("new.csv")}; }, path), "");
    EXPECT_EQ(testsupport::ReadFile(PathOf("new.csv")), "mine");
    EXPECT_EQ(diagnostics.Lines().size(), 1u);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"new.csv", "settings.dat"}));
}

// A crash, a kill or a power cut leaves a temporary file behind. It goes only when nobody holds it
// locked and it has not been written for 10 minutes, whatever process id its name holds: a writer
// on another host or in another PID namespace holds its temporary file locked, and its id tells
// nothing here. Only temporary files of the files asked for count (also a temporary file of one),
// only names that a write gives its temporary file, and only regular files.
TEST_F(FileWrite, StaleTemporaryFilesAreThoseNobodyHoldsThatAreOld) {
    using testsupport::TemporaryName;
    const pid_t own = ::getpid();
    struct Case {
        std::string name;
        bool old, held, removed;
    };
    const Case cases[] = {
        {TemporaryName("QZ24011513-001.csv", own), true, false, true},
        {TemporaryName("QZ24011513-002.csv", testsupport::kForeignProcessId), true, false, true},
        {TemporaryName(TemporaryName("QZ24011513-003.xlsx", own), own), true, false, true},
        {TemporaryName("QZ24011513-004.csv", testsupport::kForeignProcessId), false, false, false},
        {TemporaryName("QZ24011513-005.csv", testsupport::kForeignProcessId), true, true, false},
        {TemporaryName("QZ24011513-006.csv", own), false, true, false},
        {TemporaryName("notes.txt", testsupport::kForeignProcessId), true, false, false},
        {"." + std::to_string(own) + "-0.tmp", true, false, false},
        {"QZ24011513-007.csv." + std::to_string(own) + "-0.tmp", true, false, false},
        {".QZ24011513-008.csv." + std::to_string(own) + "-x.tmp", true, false, false},
        {".QZ24011513-009.csv.-0.tmp", true, false, false},
        {".QZ24011513-010.csv.0-0.tmp", true, false, false},
        {".QZ24011513-011.csv." + std::to_string(own) + "-0.tmpx", true, false, false},
        {TemporaryName("", testsupport::kForeignProcessId), true, false, true},  // a clean-up's own
        {TemporaryName("", testsupport::kForeignProcessId, 1), false, false, false},
    };
    std::vector<std::unique_ptr<testsupport::HeldByAnotherProcess>> holders;
    std::vector<std::string> kept;
    for (const Case& c : cases) {
        Put(PathOf(c.name), "x");
        if (c.held) {
            holders.push_back(std::make_unique<testsupport::HeldByAnotherProcess>(PathOf(c.name)));
            ASSERT_TRUE(holders.back()->Held()) << c.name;
        }
        if (c.old) testsupport::Age(PathOf(c.name), testsupport::kOldMinutes);
        if (!c.removed) kept.push_back(c.name);
    }
    // Never opened, whatever their age: a folder, a FIFO and a link of a temporary file's name.
    const std::string folder = TemporaryName("QZ24011513-012.csv", own);
    const std::string fifo = TemporaryName("QZ24011513-013.csv", own);
    const std::string link = TemporaryName("QZ24011513-014.csv", own);
    fs::create_directory(PathOf(folder));
    ASSERT_EQ(::mkfifo(PathOf(fifo).c_str(), 0600), 0);
    Put(PathOf("crashed.csv"), "x");
    fs::create_symlink("crashed.csv", PathOf(link));
    for (const std::string& name : {folder, fifo, link, std::string("crashed.csv")}) {
        testsupport::Age(PathOf(name), testsupport::kOldMinutes);
        kept.push_back(name);
    }
    std::sort(kept.begin(), kept.end());

    os::RemoveStaleTemporaries(dir_.string(), [](std::string_view file) { return file.starts_with("QZ"); });
    EXPECT_EQ(Listing(), kept);
}

// A write holds its own temporary file locked from its creation on: a clean-up that runs while
// the file is written (another instance's, before its log) leaves it, even when it looks old.
TEST_F(FileWrite, AWriteInProgressKeepsItsTemporaryFileFromAClean_up) {
    const auto clean_up_while_writing = [&](const std::string& temporary) {
        os::Status written = os::WriteFile(temporary, os::WriteMode::Overwrite, {"mine"});
        testsupport::Age(temporary, testsupport::kOldMinutes);
        os::RemoveStaleTemporaries(dir_.string(), [](std::string_view) { return true; });
        return written;
    };
    std::string path;
    EXPECT_EQ(os::WriteNewFileThroughTemporary([&] { return os::NewFileName{PathOf("new.csv")}; },
                                               clean_up_while_writing, path)
                  .reason(),
              "");
    EXPECT_EQ(os::WriteFileThroughTemporary(PathOf("old.dat"), clean_up_while_writing).reason(), "");
    EXPECT_EQ(testsupport::ReadFile(PathOf("new.csv")), "mine");
    EXPECT_EQ(testsupport::ReadFile(PathOf("old.dat")), "mine");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"new.csv", "old.dat"}));
}

// A write locks one byte of its temporary file, far beyond any byte it writes, and nothing else:
// where a lock is mandatory (an SMB share), the writer's other descriptors of the file, such as the
// one the workbook library opens by name, are never refused.
TEST_F(FileWrite, AWriteLocksOnlyOneByteFarBeyondItsFile) {
    // The lock in the way of a write lock over the range, as another open file sees it.
    const auto lock_over = [](const std::string& file, off_t start, off_t length) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = start;
        probe.l_len = length;
        const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &probe), 0);
        ::close(fd);
        return probe;
    };
    const std::string mebibyte(1 << 20, 'x');
    const std::string reason = os::WriteFileThroughTemporary(PathOf("log.xlsx"), [&](const std::string& temporary) {
                                   os::Status written = os::WriteFile(temporary, os::WriteMode::Overwrite, {mebibyte});
                                   EXPECT_EQ(lock_over(temporary, 0, os::kTemporaryLockByte).l_type, F_UNLCK);
                                   const struct flock held = lock_over(temporary, 0, 0);  // 0: to any end
                                   EXPECT_EQ(held.l_type, F_WRLCK);
                                   EXPECT_EQ(held.l_start, os::kTemporaryLockByte);
                                   EXPECT_EQ(held.l_len, 1);
                                   return written;
                               }).reason();
    EXPECT_EQ(reason, "");
    EXPECT_EQ(fs::file_size(PathOf("log.xlsx")), mebibyte.size());
}

// On a file system that cannot lock (no lock daemon, no lock support, an offset it cannot lock) a
// write goes on unlocked, and a clean-up cannot tell a write in progress from a crashed one: a
// temporary file goes only once it has not been written for 24 hours, and one line says why. A
// folder without such files says nothing.
TEST_F(FileWrite, WhereNothingCanBeLockedAClean_upWaitsADay) {
    using testsupport::TemporaryName;
    const auto of_logs = [](std::string_view file) { return file.starts_with("QZ"); };
    for (const int error : {ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL, EOVERFLOW}) {
        SCOPED_TRACE(error);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const testsupport::TemporaryLockFailure no_locks(error);
        testsupport::Diagnostics diagnostics;
        ASSERT_EQ(os::WriteFile(PathOf("QZ-0.csv"), os::WriteMode::ThroughTemporary, {"mine"}).reason(), "");
        os::RemoveStaleTemporaries(dir_.string(), of_logs);
        EXPECT_TRUE(diagnostics.Lines().empty());

        const std::string young = TemporaryName("QZ-1.csv", testsupport::kForeignProcessId);
        const std::string nearly = TemporaryName("QZ-2.csv", testsupport::kForeignProcessId);
        const std::string old = TemporaryName("QZ-3.csv", testsupport::kForeignProcessId);
        for (const auto& [name, minutes] :
             {std::pair{young, testsupport::kOldMinutes}, std::pair{nearly, testsupport::kDayMinutes - 1},
              std::pair{old, testsupport::kDayMinutes + 1}}) {
            Put(PathOf(name), "x");
            testsupport::Age(PathOf(name), minutes);
        }
        os::RemoveStaleTemporaries(dir_.string(), of_logs);
        EXPECT_EQ(Listing(), (std::vector<std::string>{young, nearly, "QZ-0.csv"}));
        EXPECT_EQ(diagnostics.Lines(),
                  std::vector<std::string>{"Brivane: temporary files in " + dir_.string() + " cannot be locked (" +
                                           std::strerror(error) + "): those not written for 24 hours are removed"});
    }
}

// The age of a temporary file is told by the clock of the file system that holds it, never this
// host's: with a file server's clock an hour off either way, a temporary file written 5 minutes
// ago by that clock stays, and one written 15 minutes ago goes.
TEST_F(FileWrite, AgesAreToldByTheFileSystemsClock) {
    using testsupport::TemporaryName;
    for (const time_t offset : {time_t{60 * 60}, time_t{-60 * 60}}) {
        SCOPED_TRACE(offset);
        const testsupport::FileClockOffset skewed(offset);
        const std::time_t file_now = std::time(nullptr) + offset;
        const std::string young = TemporaryName("QZ-1.csv", testsupport::kForeignProcessId);
        const std::string old = TemporaryName("QZ-2.csv", testsupport::kForeignProcessId);
        Put(PathOf(young), "x");
        Put(PathOf(old), "x");
        testsupport::Age(PathOf(young), 5, file_now);
        testsupport::Age(PathOf(old), 15, file_now);
        os::RemoveStaleTemporaries(dir_.string(), [](std::string_view) { return true; });
        EXPECT_EQ(Listing(), std::vector<std::string>{young});
        fs::remove(PathOf(young));
    }
}

// A name that nearly fills a folder entry is written through a temporary file all the same: the
// temporary name keeps as much of the name as fits in 255 bytes, cut between characters, and a
// clean-up still tells whose temporary file it is.
TEST_F(FileWrite, ALongNameIsWrittenThroughAShortenedTemporaryName) {
    std::vector<std::string> names = {"QZ" + std::string(244, 'a') + ".csv"};  // 250 bytes
    // 3-byte characters from each of three places, so that one of them is cut in the middle.
    for (const std::string start : {"QZ", "QZa", "QZab"}) {
        std::string name = start;
        for (int n = 0; n < 81; ++n) name += "\xE3\x81\x82";  // あ
        names.push_back(name + ".csv");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string temporary;
        const auto write_mine = [&temporary](const std::string& path) {
            temporary = fs::path(path).filename().string();
            return os::WriteFile(path, os::WriteMode::Overwrite, {"mine"});
        };
        ASSERT_EQ(os::WriteFileThroughTemporary(PathOf(name), write_mine).reason(), "");
        EXPECT_EQ(testsupport::ReadFile(PathOf(name)), "mine");
        ASSERT_LE(temporary.size(), 255u);
        const std::string kept = temporary.substr(1, temporary.rfind('.', temporary.size() - 5) - 1);
        EXPECT_TRUE(name.starts_with(kept)) << temporary;
        EXPECT_GE(kept.size(), 230u);
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << "cut inside a character";

        // The temporary file of a crashed write of that name is known as a log's.
        Put(PathOf(temporary), "crashed");
        testsupport::Age(PathOf(temporary), testsupport::kOldMinutes);
        os::RemoveStaleTemporaries(dir_.string(), [](std::string_view file) { return file.starts_with("QZ"); });
        EXPECT_EQ(Listing(), std::vector<std::string>{name});

        fs::remove(PathOf(name));
        std::string path;
        ASSERT_EQ(WriteMineAsNew([&] { return os::NewFileName{PathOf(name)}; }, path), "");
        EXPECT_EQ(testsupport::ReadFile(PathOf(name)), "mine");
        fs::remove(PathOf(name));
    }
}

}  // namespace
