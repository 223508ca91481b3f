#include "platform/os/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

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
// and for the file a symbolic link leads to, in that file's folder. A failed sync is reported.
TEST_F(FileWrite, TheFolderIsSyncedOnceTheFileHasItsName) {
    fs::create_directory(PathOf("elsewhere"));
    struct Synced {
        std::string folder;
        std::string content;  // of the file's name at that moment
    };
    std::vector<Synced> synced;
    std::string file;
    const testsupport::FolderSync seam([&](const std::string& folder) {
        synced.push_back({folder, testsupport::ReadFile(file)});
        return 0;
    });
    const auto expect_one_sync = [&](const std::string& folder) {
        ASSERT_EQ(synced.size(), 1u);
        EXPECT_EQ(fs::path(synced[0].folder), fs::path(folder));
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

    const testsupport::FolderSync failing([](const std::string&) { return EIO; });
    EXPECT_EQ(os::WriteFile(PathOf("settings.dat"), os::WriteMode::ThroughTemporary, {"new"}).reason(),
              "Input/output error");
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

}  // namespace
