#pragma once
// The built program in a program folder of a test's own (the program folder is the executable's
// folder): a copy of the program beside links to its companion library and its drivers folder,
// and a private runtime folder. Everything goes again at the end.
// The test target defines BRIVANE_PROGRAM, the built program's path.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("brivane_" + name + "_" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(root_);
        fs::create_directories(Program());
        fs::create_directories(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all);
        fs::copy_file(BRIVANE_PROGRAM, Program() / "brivane");
        fs::create_symlink(fs::path(BRIVANE_BIN_DIR) / "libmervic.so", Program() / "libmervic.so");
        fs::create_symlink(fs::path(BRIVANE_BIN_DIR) / "drivers", Program() / "drivers");
    }
    ~ProgramFolder() { std::filesystem::remove_all(root_); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // A folder for the test's own files, beside the program folder.
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Program() const { return root_ / "program"; }
    std::filesystem::path Executable() const { return Program() / "brivane"; }
    // What XDG_RUNTIME_DIR names for the program.
    std::filesystem::path Runtime() const { return root_ / "runtime"; }

private:
    std::filesystem::path root_;
};

}  // namespace testsupport
