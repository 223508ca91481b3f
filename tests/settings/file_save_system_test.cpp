/*
 * Exercises FileSaveSystem's load and save of the three settings files, config.dat, ch_set.dat and
 * os_conf.dat, against records built byte by byte with Bytes. The SettingsFiles fixture points the
 * program folder at a temporary folder and gives each test a fresh ELM327_Info and an Oscilloscope
 * at its defaults. The tests check exact layouts and round trips, and what happens with foreign
 * identities, truncated, oversized, unreadable or non-regular files, links, a full disk and a
 * folder that is gone. Failures are expected as single lines caught by testsupport::Diagnostics.
 * OrdinaryUser lowers a root process's effective uid, so that permission bits really refuse access
 * during a load.
 */
#include "settings/file_save_system.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <bit>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "platform/os/diagnostics.h"
#include "platform/os/file_write.h"
#include "platform/os/special_folders.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"
#include "settings/settings_layouts.h"
#include "settings/settings_record.h"
#include "tests/support/file_contents.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Records built by hand from the file layouts: little-endian numbers, texts as a 16-bit count
// and code page 932 bytes.
struct Bytes {
    // Accumulates the record; tests compare it with the file's contents as one byte string.
    std::string b;
    Bytes& i32(int32_t v) {
        // Byte i carries bits 8i to 8i+7, least significant byte first; 113 is written as 71 00 00
        // 00 in hex.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& f64(double v) {
        // bit_cast keeps the exact bit pattern, including the sign of -0.0 and any NaN payload,
        // which the round-trip test compares.
        const auto bits = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& u16(uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        // Low byte first, then high byte, matching the i32 and f64 order.
        b.push_back(static_cast<char>(v >> 8));
        return *this;
    }
    Bytes& text(std::string_view cp932) {
        // The count is the byte length of the code page 932 text, not a character count.
        u16(static_cast<uint16_t>(cp932.size()));
        b += cp932;
        return *this;
    }
    Bytes& raw(std::string_view bytes) {
        // Adds bytes with no count, for fixed-size fields such as the 8-byte block after the first
        // reserved text.
        b += bytes;
        return *this;
    }
};

// "ＣＡＮログ" in code page 932.
const std::string kCanLogCp932 = "\x82\x62\x82\x60\x82\x6D\x83\x8D\x83\x4F";
// Equal to the default Application_title; config.dat and os_conf.dat store this text as part of
// their identity.
const std::string kTitle = "Brivane Ver1.13";

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder is the device's folder argument, so paths stored by default point
        // there.
        device_ = std::make_unique<ELM327_Info>(dir_.string());
        scope_ = std::make_unique<scope::Oscilloscope>();
        // Brings every scope field to its default, for example sch_time_div 1000, which several
        // tests expect to survive a rejected load.
        scope_->Param_ALL_Default();
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void Put(const std::string& name, const std::string& bytes) const {
        // The temporary stream is written in binary and closed at the end of the statement, so the
        // whole file exists before any load reads it.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const { return testsupport::ReadFile(PathOf(name)); }
    bool Exists(const std::string& name) const { return fs::exists(PathOf(name)); }

    // The identity fields that start config.dat, from the terms field to the version.
    Bytes ConfigHead(int32_t terms = 1) const {
        Bytes b;
        // The terms field sits between the two identity texts and the version. The version 113
        // must match the program's for the file to count as its own.
        b.text(kTitle).text(device_->Copy_light).i32(terms).i32(113);
        return b;
    }
    // config.dat with every field set to a value that no default has.
    Bytes ConfigRecord() const {
        Bytes b = ConfigHead();
        // After the head: an empty-looking reserved text, 8 raw bytes, then t_bitRate 9,
        // t_msgID_type 3, t_silent_mode 1 and t_ViewCh 7, each of which differs from its default.
        // The -5 and the reserved texts are fields that the load test does not check.
        b.text("reserved").raw("\x01\x02\x03\x04\x05\x06\x07\x08").i32(9).i32(3).i32(1).i32(7);
        b.i32(-5)
            .text("more reserved")
            .i32(2)
            .i32(2)
            .i32(2)
            .text("/logs")
            .i32(0)
            .i32(1234)
            .i32(1)
            .text(kCanLogCp932 + "x");
        return b;
    }

    const testsupport::TempFolder folder_{"settings_files"};
    // Members are initialised in declaration order, so folder_ already exists when dir_ is taken
    // from it; swapping the two lines would read an unconstructed folder.
    const fs::path dir_ = folder_.Path();
    // Redirects the program folder to dir_, so that every save and load in these tests reaches the
    // temporary folder.
    testsupport::SpecialFolders folders_{dir_.string(), "", ""};
    std::unique_ptr<ELM327_Info> device_;
    std::unique_ptr<scope::Oscilloscope> scope_;
};

// ---- config.dat ----

TEST_F(SettingsFiles, ConfigWrittenWithDefaultsIsTheLayoutByteForByte) {
    FileSaveSystem::Save_config(*device_);
    Bytes expected = ConfigHead(0);
    // With defaults, both reserved texts are empty (count 0) and the 8-byte block is zeros.
    expected.u16(0).raw(std::string(8, '\0')).i32(2).i32(0).i32(0).i32(8).i32(0).u16(0);
    expected.i32(1).i32(1).i32(0).text(dir_.string()).i32(1).i32(300).i32(0).text(kCanLogCp932);
    EXPECT_EQ(Get("config.dat"), expected.b);
    EXPECT_EQ(expected.b.size(), 72 + kTitle.size() + device_->Copy_light.size() + dir_.string().size() + 10);
}

TEST_F(SettingsFiles, ConfigLoadsEveryFieldWithoutRangeTestsAndIgnoresATail) {
    // Bytes past the last field are never read and do not make the file count as damaged.
    Put("config.dat", ConfigRecord().b + "tail that is never read");
    FileSaveSystem::Load_config(*device_);
    // Each value is taken as stored, with no range check; t_bitRate 9 is loaded although its
    // default is 2.
    EXPECT_EQ(device_->t_TERMS_OF_USE, 1);
    EXPECT_EQ(device_->t_bitRate, 9);
    EXPECT_EQ(device_->t_msgID_type, 3);
    EXPECT_EQ(device_->t_silent_mode, 1);
    EXPECT_EQ(device_->t_ViewCh, 7);
    EXPECT_EQ(device_->t_LogSaveFormat, 2);
    EXPECT_EQ(device_->t_Excel_Format, 2);
    EXPECT_EQ(device_->t_LogSaveFilePath_mode, 2);
    EXPECT_EQ(device_->t_LogSaveFilePath, "/logs");
    EXPECT_EQ(device_->t_LogSave_Enable, 0);
    EXPECT_EQ(device_->t_LogSampling, 1234);
    EXPECT_EQ(device_->t_LogSave_subFolder, 1);
    EXPECT_EQ(device_->t_LogComment, "ＣＡＮログx");
    // A file of the program's own identity is kept after loading.
    EXPECT_TRUE(Exists("config.dat"));
}

TEST_F(SettingsFiles, MissingFilesChangeNothingSilently) {
    testsupport::Diagnostics diagnostics;
    FileSaveSystem::Load_config(*device_);
    FileSaveSystem::Load_ch_set(*device_);
    FileSaveSystem::Load_os_conf(*device_, *scope_);
    EXPECT_TRUE(diagnostics.Lines().empty());
    // A missing file is not created by a load, and no diagnostic line is written.
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_EQ(device_->t_ViewCh, 8);
    EXPECT_EQ(device_->ch_comment(0), "Ch1");
    EXPECT_EQ(scope_->sch_time_div, 1000);
}

// While it lives, a process that runs as root acts as an ordinary user, for whom a file's
// read-only mode holds (root may write any file).
class OrdinaryUser {
public:
    // Switches only when running as root and seteuid succeeds. A process that is not root keeps
    // its uid, and Ordinary() is then already true.
    OrdinaryUser() : switched_(::geteuid() == 0 && ::seteuid(kNobody) == 0) {}
    ~OrdinaryUser() {
        if (switched_) {
            // Only the effective uid was changed, so the saved root uid lets the destructor switch
            // back; later setup steps such as permission changes need root again.
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    bool Ordinary() const { return ::geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_;
};

// AT_EACCESS checks against the effective uid that OrdinaryUser lowered; a plain check would use
// the real uid, which stays root.
bool Writable(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// A foreign file (other title, copyright or version) is deleted whether it is writable or
// read-only, told in one line, and the defaults stay; a read-only file of ours is loaded and kept. The loads run as
// an ordinary user, so a read-only file really refuses writing while they run.
TEST_F(SettingsFiles, ForeignConfigAndOsConfAreDeletedEvenWhenReadOnly) {
    struct Case {
        const char* what;
        std::string title, copyright;
        int32_t version;
    };
    const std::string copyright = device_->Copy_light;
    // Each case changes exactly one identity part. The title is compared exactly, so a change of
    // case or a trailing blank makes the file foreign.
    const Case cases[] = {
        {"older version", kTitle, copyright, 112},
        {"title in other case", "brivane ver1.13", copyright, 113},
        {"title with a blank", kTitle + " ", copyright, 113},
        {"other copyright", kTitle, "Copyright (C) someone else", 113},
    };
    // A folder writable by everyone lets the lowered user delete files in it; the read-only files
    // themselves cannot be written.
    fs::permissions(dir_, fs::perms::all);
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const Case& c : cases) {
        for (const bool locked : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (locked ? ", read-only" : ", writable"));
            Bytes config;
            // This record stops after t_bitRate, far shorter than a full one, yet the expected
            // line reports a foreign identity and not a cut. The identity decides before the
            // record's length does.
            config.text(c.title).text(c.copyright).i32(1).i32(c.version).u16(0).raw(std::string(8, '\0')).i32(5);
            Put("config.dat", config.b);
            Bytes os_conf;
            // os_conf.dat stores its version first and the identity texts after it, the reverse of
            // config.dat.
            os_conf.i32(c.version).text(c.title).text(c.copyright).i32(50);
            Put("os_conf.dat", os_conf.b);
            for (const char* name : {"config.dat", "os_conf.dat"}) {
                fs::permissions(PathOf(name), locked ? read_only : fs::perms::all);
            }

            // Declared inside the loop body, so root comes back at the end of each case, before
            // the next Put and permission change.
            const OrdinaryUser user;
            ASSERT_TRUE(user.Ordinary());
            EXPECT_EQ(Writable(PathOf("config.dat")), !locked);
            EXPECT_EQ(Writable(PathOf("os_conf.dat")), !locked);
            testsupport::Diagnostics diagnostics;
            FileSaveSystem::Load_config(*device_);
            FileSaveSystem::Load_os_conf(*device_, *scope_);
            std::vector<std::string> told;
            for (const char* name : {"config.dat", "os_conf.dat"})
                told.push_back("Brivane: deleted the settings file " + PathOf(name) +
                               " (the identity of another program or version): nothing was loaded from it");
            // One line per file, in the order in which the loads ran.
            EXPECT_EQ(diagnostics.Lines(), told);
            EXPECT_FALSE(Exists("config.dat"));
            EXPECT_FALSE(Exists("os_conf.dat"));
            // Nothing of the foreign record was loaded; t_TERMS_OF_USE 0 and t_bitRate 2 are the
            // defaults, although the record held 1 and 5.
            EXPECT_EQ(device_->t_TERMS_OF_USE, 0);
            EXPECT_EQ(device_->t_bitRate, 2);
            EXPECT_EQ(scope_->sch_time_div, 1000);
        }
    }

    Put("config.dat", ConfigRecord().b);
    fs::permissions(PathOf("config.dat"), read_only);
    const OrdinaryUser user;
    // The user object from the loop has ended, so this check confirms that the new one lowered the
    // uid again.
    ASSERT_FALSE(Writable(PathOf("config.dat")));
    FileSaveSystem::Load_config(*device_);
    // Read-only is no reason to delete a file of the program's own identity.
    EXPECT_TRUE(Exists("config.dat"));
    EXPECT_EQ(device_->t_bitRate, 9);
}

// A foreign file that cannot be deleted (its folder is read-only) stays, its defaults kept, and the
// line says which file and why it was to go.
TEST_F(SettingsFiles, AForeignFileThatCannotBeDeletedIsTold) {
    Bytes config;
    // Only the title differs; the record ends after the version, and the foreign identity still
    // decides.
    config.text("Another program").text(device_->Copy_light).i32(1).i32(113);
    Put("config.dat", config.b);
    // Without write permission on the folder, an ordinary user cannot unlink the file inside it.
    fs::permissions(dir_,
                    fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write));
    testsupport::Diagnostics diagnostics;
    {
        const OrdinaryUser user;
        ASSERT_TRUE(user.Ordinary());
        FileSaveSystem::Load_config(*device_);
    }
    fs::permissions(dir_, fs::perms::all);
    EXPECT_EQ(Get("config.dat"), config.b);
    EXPECT_EQ(device_->t_TERMS_OF_USE, 0);
    EXPECT_EQ(diagnostics.Lines(),
              std::vector<std::string>{"Brivane: cannot delete the settings file " + PathOf("config.dat") +
                                       " (the identity of another program or version): Permission denied"});
}

TEST_F(SettingsFiles, WritersDoNotShortenAndTheLongerFileLoadsBack) {
    device_->t_LogComment = std::string(40, 'L');
    FileSaveSystem::Save_config(*device_);
    const std::string long_file = Get("config.dat");
    device_->t_LogComment = "short";
    FileSaveSystem::Save_config(*device_);
    const std::string short_file = Get("config.dat");
    ASSERT_EQ(short_file.size(), long_file.size());
    // The long save counted 40 bytes of comment and the short one 5. The shorter record is written
    // over the start of the file without truncating it, so the last 35 bytes of the old comment
    // stay.
    EXPECT_EQ(short_file.substr(short_file.size() - 35), long_file.substr(long_file.size() - 35));

    ELM327_Info loaded(dir_.string());
    FileSaveSystem::Load_config(loaded);
    // The load reads the count 5, takes those bytes and ignores the leftover tail.
    EXPECT_EQ(loaded.t_LogComment, "short");
}

// A full disk part way through a save: each file stays as it was, whole, and no temporary file
// is left beside it. The user interface stays silent; standard error names the file and why.
TEST_F(SettingsFiles, AFullDiskDuringASaveLeavesTheOldFileWhole) {
    const std::pair<const char*, std::function<void()>> writers[] = {
        {"config.dat", [&] { return FileSaveSystem::Save_config(*device_); }},
        {"ch_set.dat", [&] { return FileSaveSystem::Save_ch_set(*device_); }},
        {"os_conf.dat", [&] { return FileSaveSystem::Save_os_conf(*device_, *scope_); }},
    };
    for (const auto& [name, save] : writers) {
        SCOPED_TRACE(name);
        // Each writer stores only its own file's fields, so all three fields are set; a changed
        // field makes the second save's content differ.
        device_->t_LogComment = "old";
        device_->ch_comment(0) = "old";
        scope_->t_LogSaveFilePath = "/old";
        save();
        const std::string old_file = Get(name);
        device_->t_LogComment = "new";
        device_->ch_comment(0) = "new";
        scope_->t_LogSaveFilePath = "/new";
        {
            // The seam makes writes fail with ENOSPC; its scope ends before the file is read back,
            // so the comparison below reads normally.
            testsupport::FailingWrites full(ENOSPC, 20);
            testsupport::Diagnostics diagnostics;
            save();
            // The reason is the system's text for ENOSPC.
            EXPECT_EQ(diagnostics.Lines(), std::vector<std::string>{"Brivane: cannot save the settings file " +
                                                                    PathOf(name) + ": No space left on device"});
        }
        EXPECT_EQ(Get(name), old_file);
    }
    // Only the three settings files remain, so no temporary file was left behind by any failed
    // save.
    EXPECT_EQ(testsupport::FileNames(dir_), (std::vector<std::string>{"ch_set.dat", "config.dat", "os_conf.dat"}));
}

// The three loaders and writers, for the tests that treat them alike.
struct SettingsFileRoutines {
    const char* name;
    std::function<void(ELM327_Info&, scope::Oscilloscope&)> load, save;
};
// A common signature for the three files. The config.dat and ch_set.dat routines ignore the scope
// argument.
const SettingsFileRoutines kRoutines[] = {
    {"config.dat", [](ELM327_Info& d, scope::Oscilloscope&) { return FileSaveSystem::Load_config(d); },
     [](ELM327_Info& d, scope::Oscilloscope&) { return FileSaveSystem::Save_config(d); }},
    {"ch_set.dat", [](ELM327_Info& d, scope::Oscilloscope&) { return FileSaveSystem::Load_ch_set(d); },
     [](ELM327_Info& d, scope::Oscilloscope&) { return FileSaveSystem::Save_ch_set(d); }},
    {"os_conf.dat", [](ELM327_Info& d, scope::Oscilloscope& o) { return FileSaveSystem::Load_os_conf(d, o); },
     [](ELM327_Info& d, scope::Oscilloscope& o) { return FileSaveSystem::Save_os_conf(d, o); }},
};

// A file that ends before its last field (cut inside its identity, inside its records or one byte
// short; the last of config.dat a text whose count runs past the end) has lost what its missing
// fields held: nothing of it is loaded, not even the channels before the cut, and it goes, told in
// one line naming it, so that the defaults and not half of them are saved at exit.
TEST_F(SettingsFiles, AFileCutShortIsNotLoadedAndIsToldAndDeleted) {
    ELM327_Info saved(dir_.string());
    // Each saved value differs from its default, so even a partial load would show in the checks
    // below.
    saved.t_TERMS_OF_USE = 1;
    saved.t_bitRate = 9;
    saved.ch_Conversion(1) = 2;  // two's complement
    saved.ch_comment(0) = "first";
    auto saved_scope = std::make_unique<scope::Oscilloscope>();
    saved_scope->Param_ALL_Default();
    saved_scope->sch_time_div = 50;
    const struct {
        const char* what;
        // The cut length can depend on the whole file's size. At 8 bytes, config.dat and
        // ch_set.dat are cut after the 2-byte title count and 6 title bytes, while os_conf.dat is
        // cut after its 4-byte version, the count and 2 title bytes.
        std::function<size_t(size_t whole)> length;
    } cuts[] = {
        {"empty", [](size_t) { return 0; }},
        {"one byte", [](size_t) { return 1; }},
        {"inside the title", [](size_t) { return 8; }},
        {"half of it", [](size_t whole) { return whole / 2; }},
        {"one byte short", [](size_t whole) { return whole - 1; }},
    };
    for (const SettingsFileRoutines& file : kRoutines) {
        // Each file is written whole once, then replaced in turn by each of its shortened copies.
        file.save(saved, *saved_scope);
        const std::string whole = Get(file.name);
        for (const auto& cut : cuts) {
            const size_t length = cut.length(whole.size());
            SCOPED_TRACE(std::string(file.name) + " " + cut.what + ": " + std::to_string(length) + " bytes");
            // Both objects go back to their defaults before every cut, so the checks see only what
            // this load changed.
            device_->Param_ALL_Clear();
            scope_->Param_ALL_Default();
            Put(file.name, whole.substr(0, length));
            testsupport::Diagnostics diagnostics;
            file.load(*device_, *scope_);
            // Even an empty file, "cut short after 0 bytes", is told and deleted, unlike a missing
            // file, which is passed over in silence.
            EXPECT_EQ(diagnostics.Lines(),
                      std::vector<std::string>{"Brivane: deleted the settings file " + PathOf(file.name) +
                                               " (cut short after " + std::to_string(length) +
                                               " bytes): nothing was loaded from it"});
            EXPECT_FALSE(Exists(file.name));
            EXPECT_EQ(device_->t_TERMS_OF_USE, 0);
            EXPECT_EQ(device_->t_bitRate, 2);
            EXPECT_EQ(device_->ch_comment(0), "Ch1");
            EXPECT_EQ(device_->ch_Conversion(1), 0);
            EXPECT_EQ(scope_->sch_time_div, 1000);
        }
    }
}

// A FIFO in a settings file's place would block the load at start-up and the save at exit for
// ever; a link to a device would be replaced by a world-writable file. Neither is opened: the
// load leaves the settings as for a missing file, the save fails, and each says so in one line.
TEST_F(SettingsFiles, NonRegularSettingsFilesAreNeitherReadNorWritten) {
    struct Kind {
        const char* what;
        std::function<void(const std::string& path)> make;
        fs::file_type type;
        const char* reason;
    };
    // The folder's reason is the system's text for the open error, while the FIFO and the link get
    // texts that name their kind.
    const Kind kinds[] = {
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo,
         "not a regular file (a FIFO)"},
        {"link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         fs::file_type::symlink, "not a regular file (a link to a character device)"},
        {"folder", [](const std::string& path) { fs::create_directory(path); }, fs::file_type::directory,
         "Is a directory"},
    };
    for (const SettingsFileRoutines& file : kRoutines) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(file.name) + " as a " + kind.what);
            const std::string path = PathOf(file.name);
            kind.make(path);
            testsupport::Diagnostics diagnostics;
            file.load(*device_, *scope_);
            // The save is refused too, so it neither writes into the object nor replaces it with a
            // regular file.
            file.save(*device_, *scope_);
            EXPECT_EQ(diagnostics.Lines(), (std::vector<std::string>{
                                               "Brivane: cannot read the settings file " + path + ": " + kind.reason,
                                               "Brivane: cannot save the settings file " + path + ": " + kind.reason}));
            // symlink_status looks at the entry itself, so the link to /dev/zero is checked as a
            // link and not as the device.
            EXPECT_EQ(fs::symlink_status(path).type(), kind.type);
            // Only the one entry is in the folder: no settings file and no temporary file was
            // created beside it.
            EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
            // Clears the entry before the next kind; fs::remove removes the empty folder as well.
            fs::remove(path);
        }
    }
    EXPECT_EQ(device_->t_ViewCh, 8);
}

// A settings file that is a symbolic link is loaded and saved through it: the file it leads to
// is replaced in its own folder with its own permissions, and the link stays.
TEST_F(SettingsFiles, ASettingsFileThatIsALinkIsSavedThroughIt) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    const auto owner_only = fs::perms::owner_read | fs::perms::owner_write;
    for (const SettingsFileRoutines& file : kRoutines) {
        SCOPED_TRACE(file.name);
        device_->t_ViewCh = 4;
        device_->ch_comment(0) = "first";
        scope_->sch_time_div = 20;
        file.save(*device_, *scope_);
        // The saved file is moved behind a link. The link's target is relative, so it resolves
        // from the link's own folder.
        fs::rename(PathOf(file.name), elsewhere / file.name);
        fs::permissions(elsewhere / file.name, owner_only);
        fs::create_symlink(fs::path("elsewhere") / file.name, PathOf(file.name));

        device_->t_ViewCh = 50;
        device_->ch_comment(0) = "second";
        scope_->sch_time_div = 50;
        // This second save must go through the link into the file in elsewhere.
        file.save(*device_, *scope_);
        EXPECT_TRUE(fs::is_symlink(PathOf(file.name)));
        // The target keeps the owner-only permissions it was given, not those of a newly created
        // file.
        EXPECT_EQ(fs::status(elsewhere / file.name).permissions(), owner_only);

        ELM327_Info loaded(dir_.string());
        auto loaded_scope = std::make_unique<scope::Oscilloscope>();
        file.load(loaded, *loaded_scope);
        const std::string name = file.name;
        // Each file carries a different field, so each branch checks the field that this file
        // holds.
        if (name == "config.dat") {
            EXPECT_EQ(loaded.t_ViewCh, 50);
        } else if (name == "ch_set.dat") {
            EXPECT_EQ(loaded.ch_comment(0), "second");
        } else {
            EXPECT_EQ(loaded_scope->sch_time_div, 50);
        }
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(elsewhere)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Exactly the three targets are in elsewhere, so no temporary file was left in the target's
    // folder.
    EXPECT_EQ(names, (std::vector<std::string>{"ch_set.dat", "config.dat", "os_conf.dat"}));
}

// A settings file that a regular file holds but that cannot be opened or read counts as missing,
// told in one line as a refused kind is: unreadable to an ordinary user, or failing with an I/O
// error (the start of the process's own memory, which no one can read).
TEST_F(SettingsFiles, ASettingsFileThatCannotBeReadIsTold) {
    // The folder stays open to the lowered user, so the failure comes from the file's own
    // permissions.
    fs::permissions(dir_, fs::perms::all);
    const struct {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool ordinary_user;
        const char* reason;
    } kinds[] = {
        {"without read permission",
         [](const std::string& path) {
             std::ofstream(path) << "x";
             // Root could still read the file, so this kind runs as an ordinary user (its flag is
             // true).
             fs::permissions(path, fs::perms::none);
         },
         true, "Permission denied"},
        {"whose reading fails", [](const std::string& path) { fs::create_symlink("/proc/self/mem", path); }, false,
         "Input/output error"},
    };
    for (const SettingsFileRoutines& file : kRoutines) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(file.name) + " " + kind.what);
            const std::string path = PathOf(file.name);
            kind.make(path);
            {
                // Held in an optional, so that the uid is lowered only for kinds that need it, and
                // root comes back at the end of this block, before fs::remove.
                std::optional<OrdinaryUser> user;
                if (kind.ordinary_user) {
                    user.emplace();
                    ASSERT_TRUE(user->Ordinary());
                }
                testsupport::Diagnostics diagnostics;
                file.load(*device_, *scope_);
                EXPECT_EQ(diagnostics.Lines(), std::vector<std::string>{"Brivane: cannot read the settings file " +
                                                                        path + ": " + kind.reason});
            }
            // Unlike a foreign or cut-short file, an unreadable one is not deleted. symlink_status
            // also sees the link to /proc/self/mem.
            EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
            fs::remove(path);
        }
    }
    // Failed reads changed no settings, across all files and kinds.
    EXPECT_EQ(device_->t_ViewCh, 8);
    EXPECT_EQ(device_->ch_comment(0), "Ch1");
    EXPECT_EQ(scope_->sch_time_div, 1000);
}

// A file of another program's identity reached through a symbolic link: the link stays, the file
// it leads to loses the foreign content (also when read-only) and the defaults stay; the next
// save writes through the link.
TEST_F(SettingsFiles, AForeignSettingsFileBehindALinkGoesAndTheLinkStays) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(elsewhere, fs::perms::all);
    ELM327_Info foreign(dir_.string());
    // Both titles are changed, since config.dat and os_conf.dat store Application_title while
    // ch_set.dat stores the shorter title (see ChSetRecord).
    foreign.Application_title = foreign.Application_title2 = "Another program";
    foreign.t_ViewCh = 50;
    foreign.ch_comment(0) = "foreign";
    scope::Oscilloscope foreign_scope;
    foreign_scope.Param_ALL_Default();
    foreign_scope.sch_time_div = 50;
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const SettingsFileRoutines& file : kRoutines) {
        for (const bool locked : {false, true}) {
            SCOPED_TRACE(std::string(file.name) + (locked ? ", read-only" : ", writable"));
            const fs::path target = elsewhere / file.name;
            // Written under the program's file name, then moved behind a link, so that the load
            // reaches it only through the link.
            file.save(foreign, foreign_scope);
            fs::rename(PathOf(file.name), target);
            fs::permissions(target, locked ? read_only : fs::perms::all);
            fs::create_symlink(fs::path("elsewhere") / file.name, PathOf(file.name));
            {
                const OrdinaryUser user;
                ASSERT_TRUE(user.Ordinary());
                file.load(*device_, *scope_);
            }
            EXPECT_TRUE(fs::is_symlink(PathOf(file.name)));
            // The target still exists but is empty, in both the writable and the read-only round,
            // while the link itself is kept.
            EXPECT_EQ(fs::file_size(target), 0u) << "the foreign content is gone";
            EXPECT_EQ(device_->t_ViewCh, 8);
            EXPECT_EQ(device_->ch_comment(0), "Ch1");
            EXPECT_EQ(scope_->sch_time_div, 1000);

            file.save(*device_, *scope_);
            EXPECT_TRUE(fs::is_symlink(PathOf(file.name)));
            file.load(*device_, *scope_);
            // After the save, the next load finds the program's own identity through the link and
            // leaves the content in place.
            EXPECT_GT(fs::file_size(target), 0u) << "our own file, written through the link, loads and stays";
            // Link and target are removed before the next round, which creates both again.
            fs::remove(PathOf(file.name));
            fs::remove(target);
        }
    }
}

// The program's virtual memory may grow by this much from now on in the process that calls it.
void LimitAddressSpaceGrowth(size_t bytes) {
    std::ifstream status("/proc/self/status");
    size_t used_kib = 0;
    // VmSize is given in KiB, so it is converted to bytes below; a line not found leaves 0.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:")) used_kib = std::stoull(line.substr(7));
    // Only the soft limit is set, to the current size plus bytes; with VmSize 200000 kB and 1 GiB
    // of room, the limit is 204800000 + 1073741824 bytes.
    const rlimit limit{used_kib * 1024 + bytes, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
}

// A settings file far larger than any record can be (a sparse file of 8 GiB) is read no further
// than a record can take: the save at exit ends at once with little memory and the record alone
// replaces the file, and the other two files are saved. A file of just the largest size a record
// can take is a settings file: it keeps its tail.
TEST_F(SettingsFiles, AnOversizedSettingsFileIsReadNoFurtherThanARecordCanTake) {
    FileSaveSystem::Save_config(*device_);
    const std::string record = Get("config.dat");
    // The largest size that a config.dat record can take with this device's layout.
    const size_t largest = settings::MaxRecordBytes(settings::ConfigLayout(*device_));

    Put("config.dat", record + std::string(largest - record.size(), 'T'));
    FileSaveSystem::Save_config(*device_);
    // A file of exactly that size still counts as a settings file: the record is written over its
    // start and the 'T' tail stays.
    EXPECT_EQ(Get("config.dat"), record + std::string(largest - record.size(), 'T'));

    Put("config.dat", record + std::string(largest + 1 - record.size(), 'T'));
    FileSaveSystem::Save_config(*device_);
    // One byte more makes the file oversized, and the record alone replaces it.
    EXPECT_EQ(Get("config.dat"), record);

    // 8 << 30 bytes, 8 GiB, added as a hole, so the file takes no space on disk.
    fs::resize_file(PathOf("config.dat"), uintmax_t{8} << 30);
    // The child process gets the address-space limit, so the test process keeps its own limits.
    // The child exits with 0 only if no save wrote a diagnostic line, and 1 GiB of room is far too
    // little to read the 8 GiB file.
    EXPECT_EXIT(
        {
            LimitAddressSpaceGrowth(size_t{1} << 30);
            testsupport::Diagnostics diagnostics;
            FileSaveSystem::Save_config(*device_);
            FileSaveSystem::Save_ch_set(*device_);
            FileSaveSystem::Save_os_conf(*device_, *scope_);
            std::exit(diagnostics.Lines().empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The file now holds only the record, so the save replaced it without reading it to the end.
    ASSERT_EQ(fs::file_size(PathOf("config.dat")), record.size()) << "never read the whole file here";
    EXPECT_EQ(Get("config.dat"), record);
    EXPECT_TRUE(Exists("ch_set.dat"));
    EXPECT_TRUE(Exists("os_conf.dat"));
}

// A program folder removed during the session: the writers write nothing, and each says so in
// one line, as every failed save does.
TEST_F(SettingsFiles, AProgramFolderRemovedDuringTheSessionGetsNothingWrittenAndIsTold) {
    const fs::path program = dir_ / "program";
    fs::create_directory(program);
    // Moves the program folder into a subfolder that the test can remove, and loads while the
    // folder still exists, as at the start of a session.
    folders_.PointAt(program.string(), "", "");
    FileSaveSystem::Load_config(*device_);
    fs::remove(program);
    testsupport::Diagnostics diagnostics;
    FileSaveSystem::Save_config(*device_);
    FileSaveSystem::Save_ch_set(*device_);
    FileSaveSystem::Save_os_conf(*device_, *scope_);
    // dir_ is empty again, so no writer created the program folder anew.
    EXPECT_TRUE(fs::is_empty(dir_));
    std::vector<std::string> lines;
    for (const char* name : {"config.dat", "ch_set.dat", "os_conf.dat"})
        lines.push_back("Brivane: cannot save the settings file " + (program / name).string() +
                        ": No such file or directory");
    EXPECT_EQ(diagnostics.Lines(), lines);
}

// Counts are 16-bit: a text longer than 32767 bytes is cut there, never inside a character.
TEST_F(SettingsFiles, OversizeTextsAreCutOnACharacterBoundary) {
    std::string comment = "AA";
    // Each "あ" takes 2 bytes in code page 932, so the text is 2 + 16383 × 2 = 32768 bytes, one
    // byte over the limit. Cutting at 32767 would split the last character, so 32766 bytes are
    // kept.
    for (int i = 0; i < 16383; ++i) comment += "あ";
    device_->t_LogComment = comment;
    FileSaveSystem::Save_config(*device_);
    const std::string file = Get("config.dat");
    // The comment is the last field, so its count starts 2 bytes before the last 32766 bytes.
    const std::string tail = file.substr(file.size() - 32766 - 2);
    // The count, read as little-endian, is 32766.
    EXPECT_EQ(static_cast<unsigned char>(tail[0]) | static_cast<unsigned char>(tail[1]) << 8, 32766);

    ELM327_Info loaded(dir_.string());
    FileSaveSystem::Load_config(loaded);
    // The loaded comment lacks only the last "あ", which is 3 bytes in UTF-8.
    EXPECT_EQ(loaded.t_LogComment, comment.substr(0, comment.size() - 3));
}

// ---- ch_set.dat ----

// ch_set.dat with channel i holding values derived from i; `highest` is the stored highest index.
Bytes ChSetRecord(const std::string& copyright, int32_t highest, int channels = 61) {
    Bytes b;
    b.text("Brivane").text(copyright).i32(highest);
    // The fields are stored field by field, each for all channels in turn; integer field f of
    // channel i holds 1000 × (f + 1) + i, so ch_CanID of channel 5 is 3005.
    for (int field = 0; field < 6; ++field)
        for (int i = 0; i < channels; ++i) b.i32(1000 * (field + 1) + i);
    for (int field = 0; field < 2; ++field)
        for (int i = 0; i < channels; ++i) b.f64(i + (field + 1) / 4.0);
    for (int i = 0; i < channels; ++i) b.i32(7000 + i);
    for (int i = 0; i < channels; ++i) b.text(i == 0 ? kCanLogCp932 : "name" + std::to_string(i));
    for (int field = 0; field < 6; ++field)
        for (int i = 0; i < channels; ++i) b.i32(8000 + 1000 * field + i);
    return b;
}

void ExpectChannelLoaded(const ELM327_Info& d, int i) {
    SCOPED_TRACE("channel index " + std::to_string(i));
    const auto k = static_cast<int16_t>(i);
    EXPECT_EQ(d.ch_Enable(k), 1000 + i);
    EXPECT_EQ(d.ch_CanExtend(k), 2000 + i);
    EXPECT_EQ(d.ch_CanID(k), 3000 + i);
    EXPECT_EQ(d.ch_StartByte(k), 4000 + i);
    EXPECT_EQ(d.ch_StartBit(k), 5000 + i);
    EXPECT_EQ(d.ch_DataLength(k), 6000 + i);
    EXPECT_EQ(d.ch_multiply(k), i + 0.25);
    EXPECT_EQ(d.ch_addition(k), i + 0.5);
    EXPECT_EQ(d.ch_Conversion(k), 7000 + i);
    EXPECT_EQ(d.ch_comment(k), i == 0 ? "ＣＡＮログ" : "name" + std::to_string(i));
    EXPECT_EQ(d.ch_analysis(k), 8000 + i);
    EXPECT_EQ(d.ch_round_On(k), 9000 + i);
    EXPECT_EQ(d.ch_round_value(k), 10000 + i);
    EXPECT_EQ(d.ch_Font_size(k), 11000 + i);
    EXPECT_EQ(d.ch_FontColor(k), 12000 + i);
    EXPECT_EQ(d.ch_BackColor(k), 13000 + i);
}

void ExpectChannelDefault(const ELM327_Info& d, int i) {
    SCOPED_TRACE("channel index " + std::to_string(i));
    const auto k = static_cast<int16_t>(i);
    EXPECT_EQ(d.ch_Enable(k), 0);
    EXPECT_EQ(d.ch_CanID(k), 0);
    EXPECT_EQ(d.ch_multiply(k), 1.0);
    EXPECT_EQ(d.ch_comment(k), "Ch" + std::to_string(i + 1));
    EXPECT_EQ(d.ch_round_value(k), 1);
    EXPECT_EQ(d.ch_Font_size(k), 26);
    EXPECT_EQ(d.ch_BackColor(k), 0x00808080);
}

TEST_F(SettingsFiles, ChSetWrittenIsTheLayoutByteForByte) {
    for (int i = 0; i < 61; ++i) {
        const auto k = static_cast<int16_t>(i);
        device_->ch_Enable(k) = 1000 + i;
        device_->ch_CanExtend(k) = 2000 + i;
        device_->ch_CanID(k) = 3000 + i;
        device_->ch_StartByte(k) = 4000 + i;
        device_->ch_StartBit(k) = 5000 + i;
        device_->ch_DataLength(k) = 6000 + i;
        device_->ch_multiply(k) = i + 0.25;
        device_->ch_addition(k) = i + 0.5;
        device_->ch_Conversion(k) = 7000 + i;
        device_->ch_comment(k) = i == 0 ? "ＣＡＮログ" : "name" + std::to_string(i);
        device_->ch_analysis(k) = 8000 + i;
        device_->ch_round_On(k) = 9000 + i;
        device_->ch_round_value(k) = 10000 + i;
        device_->ch_Font_size(k) = 11000 + i;
        device_->ch_FontColor(k) = 12000 + i;
        device_->ch_BackColor(k) = 13000 + i;
    }
    FileSaveSystem::Save_ch_set(*device_);
    // The saved file stores Copy_light2 and a highest index of 60, one less than the 61 channels.
    EXPECT_EQ(Get("ch_set.dat"), ChSetRecord(device_->Copy_light2, 60).b);
}

TEST_F(SettingsFiles, ChSetLoadsChannelsUpToTheStoredHighestIndex) {
    struct Case {
        int32_t highest;
        int last_loaded;
    };
    // The record always holds 61 channels, and the stored index only limits how many are taken:
    // 100 is held at 60, and -1 loads none.
    for (const Case c : {Case{100, 60}, Case{60, 60}, Case{10, 10}, Case{0, 0}, Case{-1, -1}}) {
        SCOPED_TRACE("highest index " + std::to_string(c.highest));
        device_->Param_ALL_Clear();
        Put("ch_set.dat", ChSetRecord(device_->Copy_light2, c.highest).b);
        FileSaveSystem::Load_ch_set(*device_);
        for (int i = 0; i <= c.last_loaded; ++i) ExpectChannelLoaded(*device_, i);
        // Channels above the last loaded one keep their defaults.
        for (int i = c.last_loaded + 1; i < 61; ++i) ExpectChannelDefault(*device_, i);
    }
}

TEST_F(SettingsFiles, ForeignChSetIsDeletedButAVersionChangeDoesNotMatter) {
    Put("ch_set.dat", ChSetRecord("(C) someone else", 60).b);
    FileSaveSystem::Load_ch_set(*device_);
    EXPECT_FALSE(Exists("ch_set.dat"));
    ExpectChannelDefault(*device_, 0);

    // ch_set.dat stores no version, so a changed install_version still lets the file load.
    device_->install_version = 114;
    Put("ch_set.dat", ChSetRecord(device_->Copy_light2, 60).b);
    FileSaveSystem::Load_ch_set(*device_);
    ExpectChannelLoaded(*device_, 60);
}

// ---- os_conf.dat ----

TEST_F(SettingsFiles, OsConfWrittenIsTheLayoutByteForByteAndLoadsBack) {
    auto& o = *scope_;
    // Non-default values at the first and last index show that the order and the ends of each
    // array are kept.
    o.sch_LineColor(0) = 0xFFFFFFFFu;
    o.sch_Reserved(0) = -7;
    o.sch_Reserved(6) = 66;
    o.sch_Volt_div(0) = 0.125;
    o.t_LogSaveFilePath = "/キャプチャ";
    FileSaveSystem::Save_os_conf(*device_, o);

    Bytes expected;
    // The version comes first, then the two identity texts and the default sch_time_div of 1000.
    expected.i32(113).text(kTitle).text(device_->Copy_light).i32(1000).i32(1).i32(0);
    for (int i = 0; i < 7; ++i) expected.i32(1);
    const uint32_t colours[] = {0xFFFFFFFFu, 0x0000FFFF, 0x0080FF80, 0x00FF00FF, 0x00FFFF00, 0x00E0E0E0, 0x000080FF};
    for (uint32_t c : colours) expected.i32(static_cast<int32_t>(c));
    for (int i = 0; i < 7; ++i) expected.f64(i == 0 ? 0.125 : 1.0);
    // Seven fields of seven channels each, every channel holding the field's default.
    const int32_t per_channel[] = {1 /*ground*/, 0, 0, 1, 200, 0, 0};
    for (int32_t v : per_channel)
        for (int i = 0; i < 7; ++i) expected.i32(v);
    const int32_t reserved[] = {-7, 0, 0, 0, 0, 0, 66};
    for (int32_t v : reserved) expected.i32(v);
    for (int i = 0; i < 7; ++i) expected.i32(0);  // value kind
    // sch_Position_div 8 and 0, then the capture path as code page 932 bytes, then one more int32
    // of 0.
    expected.i32(8).i32(0).text("/\x83\x4C\x83\x83\x83\x76\x83\x60\x83\x83").i32(0);
    for (int i = 0; i < 7; ++i) expected.f64(3.0);
    for (int i = 0; i < 7; ++i) expected.f64(0.3);
    EXPECT_EQ(Get("os_conf.dat"), expected.b);
    EXPECT_EQ(expected.b.size(), 510 + kTitle.size() + device_->Copy_light.size() + 11);

    auto loaded = std::make_unique<scope::Oscilloscope>();
    FileSaveSystem::Load_os_conf(*device_, *loaded);
    EXPECT_EQ(loaded->sch_LineColor(0), 0xFFFFFFFFu);
    // Index 6 was not set, so it holds the last default colour in the table above.
    EXPECT_EQ(loaded->sch_LineColor(6), 0x000080FFu);
    EXPECT_EQ(loaded->sch_Reserved(0), -7);
    EXPECT_EQ(loaded->sch_Reserved(6), 66);
    EXPECT_EQ(loaded->sch_Volt_div(0), 0.125);
    EXPECT_EQ(loaded->sch_Delay_time(3), 200);
    EXPECT_EQ(loaded->sch_Position_div, 8);
    EXPECT_EQ(loaded->t_LogSaveFilePath, "/キャプチャ");
    EXPECT_EQ(loaded->sch_Threshold_Value(6), 0.3);
}

// ---- round trips ----

TEST_F(SettingsFiles, SpecialNumbersAndTextsSurviveARoundTrip) {
    // A NaN cannot equal anything, itself included, so it is compared by its bits below.
    const double nan = std::bit_cast<double>(0x7FF8000000001234ull);
    device_->t_TERMS_OF_USE = 1;
    device_->t_LogComment = "";
    device_->t_LogSaveFilePath = "/home/ユーザー/ログ";
    device_->ch_multiply(0) = -0.0;
    device_->ch_multiply(1) = nan;
    device_->ch_multiply(60) = 1e300;
    device_->ch_addition(2) = -std::numeric_limits<double>::infinity();
    device_->ch_comment(0) = "";
    device_->ch_comment(1) = "回転数　rpm";
    // A character with no code page 932 form; it comes back as "?".
    device_->ch_comment(2) = "😀";
    scope_->sch_Trigger_Value(0) = -0.0;
    scope_->sch_Threshold_Value(1) = nan;
    scope_->sch_Volt_div(6) = 1e300;
    scope_->t_LogSaveFilePath = "";
    FileSaveSystem::Save_config(*device_);
    FileSaveSystem::Save_ch_set(*device_);
    FileSaveSystem::Save_os_conf(*device_, *scope_);

    ELM327_Info d(dir_.string());
    auto o = std::make_unique<scope::Oscilloscope>();
    o->Param_ALL_Default();
    FileSaveSystem::Load_config(d);
    FileSaveSystem::Load_ch_set(d);
    FileSaveSystem::Load_os_conf(d, *o);
    // Compares bit patterns, since -0.0 == 0.0 and NaN != NaN would hide a lost sign or payload.
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    EXPECT_EQ(d.t_TERMS_OF_USE, 1);
    EXPECT_EQ(d.t_LogComment, "");
    EXPECT_EQ(d.t_LogSaveFilePath, "/home/ユーザー/ログ");
    EXPECT_EQ(bits(d.ch_multiply(0)), bits(-0.0));
    EXPECT_EQ(bits(d.ch_multiply(1)), bits(nan));
    EXPECT_EQ(d.ch_multiply(60), 1e300);
    EXPECT_EQ(d.ch_addition(2), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(d.ch_comment(0), "");
    EXPECT_EQ(d.ch_comment(1), "回転数　rpm");
    EXPECT_EQ(d.ch_comment(2), "?");
    EXPECT_EQ(bits(o->sch_Trigger_Value(0)), bits(-0.0));
    EXPECT_EQ(bits(o->sch_Threshold_Value(1)), bits(nan));
    EXPECT_EQ(o->sch_Volt_div(6), 1e300);
    EXPECT_EQ(o->t_LogSaveFilePath, "");
}

}  // namespace
