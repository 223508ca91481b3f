#include <gtest/gtest.h>

#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/binary_file.h"
#include "platform/os/diagnostics.h"
#include "platform/os/special_folders.h"
#include "tests/support/fifo.h"
#include "tests/support/file_contents.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(BinaryFile, ReadingStopsAtTheEnd) {
    const testsupport::TempFolder folder("binary_file");
    const std::string path = folder.Path("f.dat");

    os::BinaryFile missing;
    EXPECT_FALSE(missing.OpenForReading(path));

    std::ofstream(path, std::ios::binary) << std::string("XYc\0def", 7);

    os::BinaryFile r;
    ASSERT_TRUE(r.OpenForReading(path));
    std::string got;
    ASSERT_TRUE(r.Read(4, got));
    EXPECT_EQ(got, std::string("XYc\0", 4));
    ASSERT_TRUE(r.Read(100, got));
    EXPECT_EQ(got, "def");
    ASSERT_TRUE(r.Read(4, got));
    EXPECT_EQ(got, "");
    EXPECT_TRUE(r.Close());
}

TEST(SpecialFolders, TestSeamAndDefaults) {
    const std::string program = os::ProgramFolder();
    EXPECT_EQ(os::SystemFolder(), program + "/drivers");
    EXPECT_TRUE(std::filesystem::is_directory(program));
    {
        const testsupport::SpecialFolders own("/p", "/d", "/s");
        EXPECT_EQ(os::ProgramFolder(), "/p");
        EXPECT_EQ(os::DesktopFolder(), "/d");
        EXPECT_EQ(os::SystemFolder(), "/s");
    }
    EXPECT_EQ(os::ProgramFolder(), program);
    EXPECT_EQ(os::SystemFolder(), program + "/drivers");
}

// The real desktop folder, named by the user's desktop settings in a home folder of the test's own.
class DesktopForFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "program");
        std::filesystem::create_directories(root_ / "home" / ".config");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) saved_.emplace_back(name, qgetenv(name));
        qputenv("HOME", QByteArray::fromStdString((root_ / "home").string()));
        qunsetenv("XDG_CONFIG_HOME");
        folders_.PointAt((root_ / "program").string(), "", "");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    void NameDesktop(const std::string& entry) { WriteUserDirs("XDG_DESKTOP_DIR=\"" + entry + "\"\n"); }
    void WriteUserDirs(const std::string& text) {
        std::ofstream(root_ / "home" / ".config" / "user-dirs.dirs", std::ios::binary) << text;
    }

    const testsupport::TempFolder own_folder_{"desktop_test"};
    const std::filesystem::path root_ = own_folder_.Path();
    std::vector<std::pair<const char*, QByteArray>> saved_;
    testsupport::SpecialFolders folders_;
};

TEST_F(DesktopForFiles, MissingDesktopIsCreatedOrElseTheProgramFolderIsUsed) {
    const std::string home = (root_ / "home").string();
    const std::string program = (root_ / "program").string();
    std::ofstream(root_ / "home" / "plain") << "x";
    struct Case {
        const char* entry;  // the desktop settings' entry; nullptr: no settings file
        std::string folder;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {nullptr,
         home + "/Desktop",
         {"Brivane: the desktop folder " + home + "/Desktop was missing and has been created"}},
        {nullptr, home + "/Desktop", {}},
        {"$HOME/Schreibtisch/Mein Tisch",
         home + "/Schreibtisch/Mein Tisch",
         {"Brivane: the desktop folder " + home + "/Schreibtisch/Mein Tisch was missing and has been created"}},
        {"$HOME/plain/Desktop",
         program,
         {"Brivane: cannot create the desktop folder " + home +
          "/plain/Desktop: Not a directory; using the program folder " + program}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "no settings");
        if (c.entry) NameDesktop(c.entry);
        testsupport::Diagnostics diagnostics;
        EXPECT_EQ(os::DesktopFolderForFiles(), c.folder);
        EXPECT_TRUE(std::filesystem::is_directory(c.folder));
        EXPECT_EQ(diagnostics.Lines(), c.lines);
    }
}

// The desktop settings may name only absolute folders: any other entry counts as no entry, never
// as a folder in the current folder.
TEST_F(DesktopForFiles, AnEntryThatIsNoAbsolutePathIsIgnored) {
    const std::string home = (root_ / "home").string();
    const std::filesystem::path current = root_ / "current";
    std::filesystem::create_directories(current);
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(current);
    for (const char* entry : {"Desktop", "", "./Schreibtisch", "~/Schreibtisch"}) {
        SCOPED_TRACE(entry);
        NameDesktop(entry);
        testsupport::Diagnostics diagnostics;
        EXPECT_EQ(os::DesktopFolder(), home + "/Desktop");
        EXPECT_EQ(os::DesktopFolderForFiles(), home + "/Desktop");
    }
    std::filesystem::current_path(was);
    EXPECT_TRUE(std::filesystem::is_empty(current));
}

// The user dirs file is read by its own rules: the name before the first "=", blanks around it
// and around the value left out, the value "$HOME", "$HOME/..." or an absolute path in the
// shell's double quotes with its escapes undone; the last line for the desktop counts.
TEST_F(DesktopForFiles, UserDirsLinesAreReadByTheFilesRules) {
    const std::string home = (root_ / "home").string();
    const std::string padding = "#" + std::string(65534, '-') + "\n";  // 64 KiB of comment
    const struct {
        std::string text;
        std::string folder;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"/srv/data/A_DIR=1\"\n", "/srv/data/A_DIR=1"},
        {"XDG_DESKTOP_DIR=\"$HOME/Tisch\"  \t\n", home + "/Tisch"},
        {"  XDG_DESKTOP_DIR = \"$HOME/Tisch\"\r\n", home + "/Tisch"},
        {"XDG_DESKTOP_DIR=\"$HOMEWORK\"\n", home + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", home},
        {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"\n", home + "/My \"Desk\""},
        {"XDG_DESKTOP_DIR=\"/a\\\\b\\$c\\`d\\e\"\n", "/a\\b$c`d\\e"},
        {"XDG_DESKTOP_DIR=\"\\$HOME/Tisch\"\n", home + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/Tisch\n", home + "/Desktop"},
        {"XDG_DESKTOP_DIR=/srv/plain\n", "/srv/plain"},
        {"XDG_DESKTOP_DIRS=\"/srv/a\"\n# XDG_DESKTOP_DIR=\"/srv/b\"\nXDG_MUSIC_DIR=\"/srv/c\"\n", home + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"/srv/first\"\nXDG_DESKTOP_DIR=\"/srv/last\"\n", "/srv/last"},
        {padding + "XDG_DESKTOP_DIR=\"/srv/beyond\"\n", home + "/Desktop"},
        {padding.substr(24) + "XDG_DESKTOP_DIR=/srv/cut/off\n", home + "/Desktop"},  // cut after /srv/cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        WriteUserDirs(c.text);
        EXPECT_EQ(os::DesktopFolder(), c.folder);
    }
}

// A home folder is its bytes, also those that are no UTF-8: the desktop lies inside it, never in a
// look-alike folder beside it.
TEST_F(DesktopForFiles, AHomeFolderKeepsItsBytes) {
    const std::string home = (root_ / "h\xE9me").string();
    std::filesystem::create_directories(home + "/.config");
    qputenv("HOME", QByteArray::fromStdString(home));
    {
        testsupport::Diagnostics diagnostics;
        EXPECT_EQ(os::DesktopFolderForFiles(), home + "/Desktop");
    }
    EXPECT_TRUE(std::filesystem::is_directory(home + "/Desktop"));
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/B\xFCro\"\n";
    EXPECT_EQ(os::DesktopFolder(), home + "/B\xFCro");
    EXPECT_EQ(testsupport::FileNames(root_), (std::vector<std::string>{"home", "h\xE9me", "program"}));
}

// The user dirs file, also where XDG_CONFIG_HOME puts it, is read only when it is a regular file
// or a link to one: anything else counts as missing, told in one line on standard error, and a
// FIFO is never opened (that would wait for a writer for ever).
TEST_F(DesktopForFiles, UserDirsFileIsReadOnlyWhenItIsARegularFile) {
    namespace fs = std::filesystem;
    const std::string home = (root_ / "home").string();
    const fs::path config = root_ / "config";
    fs::create_directories(config);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
    const std::string file = (config / "user-dirs.dirs").string();
    std::ofstream(root_ / "dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch/\"\n";
    const struct {
        const char* name;
        std::function<std::unique_ptr<testsupport::Fifo>()> make;
        std::string folder;
        std::vector<std::string> lines;
    } cases[] = {
        {"a link to a regular file",
         [&] {
             fs::create_symlink(root_ / "dirs", file);
             return nullptr;
         },
         home + "/Schreibtisch",
         {}},
        {"a FIFO",
         [&] { return std::make_unique<testsupport::Fifo>(file); },
         home + "/Desktop",
         {"Brivane: cannot read the desktop settings " + file + ": not a regular file (a FIFO)"}},
        {"a folder",
         [&] {
             fs::create_directory(file);
             return nullptr;
         },
         home + "/Desktop",
         {"Brivane: cannot read the desktop settings " + file + ": Is a directory"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<testsupport::Fifo> fifo = c.make();
        {
            testsupport::Diagnostics diagnostics;
            EXPECT_EQ(os::DesktopFolder(), c.folder);
            EXPECT_EQ(diagnostics.Lines(), c.lines);
        }
        if (!fifo) fs::remove(file);
    }
}

}  // namespace
