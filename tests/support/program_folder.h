#pragma once
// The built program in a program folder of a test's own (the program folder is the executable's
// folder): a copy of the program beside links to its companion library and its drivers folder,
// and a private runtime folder. Everything goes again at the end.
// The test target defines BRIVANE_PROGRAM, the built program's path.
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace testsupport {

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name) : root_(name) {
        namespace fs = std::filesystem;
        fs::create_directories(Program());
        fs::create_directories(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all);
        fs::copy_file(BRIVANE_PROGRAM, Program() / "brivane");
        fs::create_symlink(fs::path(BRIVANE_BIN_DIR) / "libmervic.so", Program() / "libmervic.so");
        fs::create_symlink(fs::path(BRIVANE_BIN_DIR) / "drivers", Program() / "drivers");
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // A folder for the test's own files, beside the program folder.
    const std::filesystem::path& Root() const { return root_.Path(); }
    std::filesystem::path Program() const { return root_.Path("program"); }
    std::filesystem::path Executable() const { return Program() / "brivane"; }
    // What XDG_RUNTIME_DIR names for the program.
    std::filesystem::path Runtime() const { return root_.Path("runtime"); }

private:
    TempFolder root_;
};

}  // namespace testsupport
