#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

#include "common/file_names.h"
#include "platform/win/events.h"
#include "settings/oscilloscope.h"
#include "tests/scope/scope_fixture.h"
#include "tests/support/seams.h"

namespace {

using scope::CaptureKind;
using scope::NameSearch;

class CaptureNames : public ScopeFixture {
protected:
    // The next name of a kind, created as a file so that it counts as taken afterwards.
    std::string Take(CaptureKind kind, NameSearch search = NameSearch::kNoEvents) {
        osc->Make_FileName(kind, now, search);
        const std::string path = kind == CaptureKind::kVideo      ? osc->fa_FilePass
                                 : kind == CaptureKind::kPanorama ? osc->fp_FilePass
                                                                  : osc->f_FilePass;
        Touch(path);
        return path;
    }
};

TEST_F(CaptureNames, NumberingWithinAnHourAndAcrossHours) {
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121509-001.bmp");
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121509-002.bmp");
    EXPECT_EQ(osc->f_FileName_No_L, 2);
    EXPECT_EQ(osc->f_FileName_No_S, "002");
    EXPECT_EQ(osc->f_FileName_Date, "26121509");
    // Os and Ot share the numbering: the trigger snapshot's search starts at the last number, 2.
    EXPECT_EQ(Take(CaptureKind::kTriggerSnapshot), program + "/Ot26121509-002.bmp");
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121509-003.bmp");
    // Videos and panoramas count for themselves.
    EXPECT_EQ(Take(CaptureKind::kVideo), program + "/Oa26121509-001.avi");
    EXPECT_EQ(Take(CaptureKind::kPanorama), program + "/Op26121509-001.bmp");

    now.hour = 10;
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121510-001.bmp");
}

TEST_F(CaptureNames, SnapshotsTakeThePresentTimeOthersTheGivenRecord) {
    const common::LocalTime trigger{2025, 1, 2, 23, 0, 0, 0};
    osc->Make_FileName(CaptureKind::kSnapshot, trigger, NameSearch::kNoEvents);
    EXPECT_EQ(osc->f_FilePass, program + "/Os26121509-001.bmp");
    osc->Make_FileName(CaptureKind::kTriggerSnapshot, trigger, NameSearch::kNoEvents);
    EXPECT_EQ(osc->f_FilePass, program + "/Ot25010223-001.bmp");
}

TEST_F(CaptureNames, AFreedNameIsHandedOutAgain) {
    const std::string first = Take(CaptureKind::kSnapshot);
    const std::string second = Take(CaptureKind::kSnapshot);
    std::filesystem::remove(second);
    EXPECT_EQ(Take(CaptureKind::kSnapshot), second);
    std::filesystem::remove(first);  // the search never goes back below the last number
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121509-003.bmp");
}

TEST_F(CaptureNames, NumberTextsAndTheLastNumber) {
    struct {
        int32_t last;
        const char* expected;
    } cases[] = {{8, "-009"}, {9, "-010"}, {98, "-099"}, {99, "-100"}, {998, "-999"}, {999, "-1000"}, {9999, "-10000"}};
    for (const auto& c : cases) {
        osc->f_FileName_Date = "26121509";
        osc->f_FileName_No_L = c.last;
        osc->f_FileName_No_S = std::to_string(c.last);
        Touch(program + "/Os26121509-" + osc->f_FileName_No_S + ".bmp");
        EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121509" + c.expected + ".bmp") << c.last;
    }
    // 10000 is the last number: handed out although it is taken.
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121509-10000.bmp");
}

// Whatever has the name takes it, also what is no regular file: the capture, created exclusively,
// could not have it, and would be lost.
TEST_F(CaptureNames, AnythingOfTheNameCountsAsTaken) {
    std::filesystem::create_directory(program + "/Op26121509-001.bmp");
    ASSERT_EQ(::mkfifo((program + "/Op26121509-002.bmp").c_str(), 0600), 0);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = program + "/Op26121509-003.bmp";
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
    std::filesystem::create_symlink(program + "/missing.bmp", program + "/Op26121509-004.bmp");
    osc->Make_FileName(CaptureKind::kPanorama, now, NameSearch::kNoEvents);
    EXPECT_EQ(osc->fp_FilePass, program + "/Op26121509-005.bmp");
}

TEST_F(CaptureNames, CaptureFolderByMode) {
    const std::string chosen = root + "/chosen";
    std::filesystem::create_directory(chosen);
    struct {
        int32_t mode;
        std::string path, expected, stored;
    } cases[] = {
        {0, chosen, program, chosen},
        {1, chosen, desktop, chosen},
        {2, chosen, chosen, chosen},
        {2, root + "/gone", desktop, desktop},  // a removed folder: the desktop, also kept
        {2, "", desktop, desktop},
        {3, chosen, program, chosen},  // damaged settings
        {-1, chosen, program, chosen},
    };
    for (const auto& c : cases) {
        osc->t_LogSaveFilePath_mode = c.mode;
        osc->t_LogSaveFilePath = c.path;
        EXPECT_EQ(osc->CaptureFolder(), c.expected) << c.mode << " " << c.path;
        EXPECT_EQ(osc->t_LogSaveFilePath, c.stored) << c.mode << " " << c.path;
    }
}

// Captures go where the logs go: a missing desktop folder is created, and one that cannot be
// gives way to the program folder.
TEST_F(CaptureNames, CaptureFolderOnAMissingDesktop) {
    Touch(root + "/plain");
    osc->t_LogSaveFilePath_mode = 1;
    for (const auto& [missing, expected] :
         {std::pair{root + "/new desktop", root + "/new desktop"}, std::pair{root + "/plain/desktop", program}}) {
        SCOPED_TRACE(missing);
        folders.PointAt(program, missing, root + "/system");
        testsupport::Diagnostics diagnostics;
        EXPECT_EQ(osc->CaptureFolder(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected));
        EXPECT_EQ(diagnostics.Lines().size(), 1u);
    }
}

TEST_F(CaptureNames, CommentSubfolders) {
    osc->t_LogSave_subFolder = 1;
    struct {
        std::string comment, folder;
    } cases[] = {
        {"  test  ", "test_bmp"},
        {"test", "test_bmp-002"},
        {"test", "test_bmp-003"},
        {"a/b:c", "a／b：c_bmp"},
        {"", "_bmp"},
        {"x\ty\r\n\"<>|*?\\", "x　　y ＜＞｜＊？￥_bmp"},
    };
    for (const auto& c : cases) {
        osc->Make_SubFolder(c.comment);
        EXPECT_EQ(osc->f_FolderName, c.folder) << c.comment;
        EXPECT_TRUE(std::filesystem::is_directory(program + "/" + c.folder)) << c.comment;
    }
    // A file of the name is taken like a folder.
    Touch(program + "/file_bmp");
    osc->Make_SubFolder("file");
    EXPECT_EQ(osc->f_FolderName, "file_bmp-002");
    // Captures go into the subfolder while it exists, else into the capture folder itself.
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/file_bmp-002/Os26121509-001.bmp");
    std::filesystem::remove_all(program + "/file_bmp-002");
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121509-001.bmp");
}

TEST_F(CaptureNames, SubfolderNumbersEndAtOneThousand) {
    osc->t_LogSave_subFolder = 1;
    Touch(program + "/c_bmp");
    for (int n = 2; n <= 1000; ++n) Touch(program + "/c_bmp-" + common::FileNumberText(n));
    osc->Make_SubFolder("c");
    EXPECT_EQ(osc->f_FolderName, "c_bmp-1000");
    // A folder that could not be made is passed over by the names.
    EXPECT_EQ(Take(CaptureKind::kSnapshot), program + "/Os26121509-001.bmp");
}

TEST_F(CaptureNames, SubfolderNeedsTheOptionAndTheCaptureFolder) {
    osc->f_FolderName = "earlier";
    osc->Make_SubFolder("test");
    EXPECT_EQ(osc->f_FolderName, "earlier");
    EXPECT_FALSE(Exists(program + "/test_bmp"));

    // The capture folder gone (a missing desktop would be created again).
    osc->t_LogSave_subFolder = 1;
    osc->t_LogSaveFilePath_mode = 0;
    std::filesystem::remove_all(program);
    osc->Make_SubFolder("test");
    EXPECT_EQ(osc->f_FolderName, "earlier");
}

TEST_F(CaptureNames, OnlyTheButtonsLetEventsRunDuringTheSearch) {
    for (int n = 1; n <= 5; ++n) Touch(program + "/Op26121509-00" + std::to_string(n) + ".bmp");
    const long long before = win::DoEventsCalls();
    osc->Make_FileName(CaptureKind::kPanorama, now, NameSearch::kNoEvents);
    EXPECT_EQ(osc->fp_FilePass, program + "/Op26121509-006.bmp");
    EXPECT_EQ(win::DoEventsCalls(), before);

    osc->fp_FileName_Date.clear();
    osc->Make_FileName(CaptureKind::kPanorama, now, NameSearch::kLetEventsRun);
    EXPECT_EQ(win::DoEventsCalls(), before + 5);  // once after each taken name
}

}  // namespace
