#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;

// Each instance has a fresh folder of its own, and it goes with everything in it, also where the
// test took permissions away; a link inside is removed, never followed to what it names.
TEST(TempFolder, FreshPerInstanceAndRemovedWithoutFollowingLinks) {
    testsupport::TempFolder outside("outside");
    std::ofstream(outside.Path("kept")) << "kept";
    // Permissions hold meanwhile as for an ordinary user, root included.
    const testsupport::ReadOnlyFolder read_only(outside.Path());
    const fs::perms outside_permissions = fs::status(outside.Path()).permissions();

    fs::path first, second;
    {
        const testsupport::TempFolder a, b;
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), fs::temp_directory_path());
        EXPECT_TRUE(fs::is_directory(first) && fs::is_empty(first));
        EXPECT_EQ(a.Path("x/y"), first / "x" / "y");

        fs::create_directories(a.Path("locked/inner"));
        std::ofstream(a.Path("locked/inner/file")) << "x";
        fs::permissions(a.Path("locked/inner"), fs::perms::none);
        fs::permissions(a.Path("locked"), fs::perms::owner_read);
        fs::permissions(a.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        fs::create_directory_symlink(outside.Path(), b.Path("link"));
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(testsupport::ReadFile(outside.Path("kept")), "kept");
    EXPECT_EQ(fs::status(outside.Path()).permissions(), outside_permissions);
}

TEST(FileContents, BytesAsTheyAreNamesSortedAndNothingForAMissingFile) {
    const testsupport::TempFolder folder;
    const std::string bytes("a\0\r\n\xff", 5);
    std::ofstream(folder.Path("b.dat"), std::ios::binary) << bytes;
    fs::create_directory(folder.Path("a"));

    EXPECT_EQ(testsupport::ReadFile(folder.Path("b.dat")), bytes);
    EXPECT_EQ(testsupport::ReadFile(folder.Path("missing")), "");
    EXPECT_EQ(testsupport::FileNames(folder.Path()), (std::vector<std::string>{"a", "b.dat"}));
    EXPECT_THROW(testsupport::FileNames(folder.Path("missing")), fs::filesystem_error);
}

}  // namespace
