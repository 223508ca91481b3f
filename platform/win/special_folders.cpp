/*
 * Finds the program, desktop and drivers folders. Tests can override each one through a shared
 * static, where an empty string means no override. DesktopFolderForFiles adds creating a missing
 * desktop and falling back to the program folder, with a diagnostic line either way.
 */
#include "platform/win/special_folders.h"

#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "platform/win/diagnostics.h"
#include "platform/win/file_system.h"

namespace win {
namespace {
struct Overrides {
    std::string program, desktop, system;
};
Overrides& Test() {
    static Overrides overrides;
    return overrides;
}
}  // namespace

std::string ProgramFolder() {
    if (!Test().program.empty()) return Test().program;
    std::error_code ec;
    // On Linux this link names the running executable. If it cannot be read, the current folder
    // stands in.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
}

std::string DesktopFolder() {
    if (!Test().desktop.empty()) return Test().desktop;
    const QString named = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // XDG user dirs entries are absolute paths; a relative one is ignored like a missing one, so
    // that logs never land in whatever the current folder happens to be.
    if (QDir::isAbsolutePath(named)) return named.toStdString();
    return QDir::homePath().toStdString() + "/Desktop";
}

std::string DesktopFolderForFiles() {
    const std::string desktop = DesktopFolder();
    if (FolderExists(desktop)) return desktop;
    // The error is preset so that an empty desktop path skips creation and still reports a reason.
    std::error_code ec = std::make_error_code(std::errc::no_such_file_or_directory);
    if (!desktop.empty()) {
        ec.clear();
        std::filesystem::create_directories(desktop, ec);
    }
    // The folder is checked again, so a path that still is not a folder after creation falls
    // through to the program folder.
    if (!ec && FolderExists(desktop)) {
        Diagnose("the desktop folder " + desktop + " was missing and has been created");
        return desktop;
    }
    const std::string program = ProgramFolder();
    Diagnose("cannot create the desktop folder " + desktop + ": " + ec.message() + "; using the program folder " +
             program);
    return program;
}

std::string SystemFolder() {
    if (!Test().system.empty()) return Test().system;
    return BuildPath(ProgramFolder(), "drivers");
}

void SetSpecialFoldersForTest(const std::string& program, const std::string& desktop, const std::string& system) {
    // Passing empty strings restores the real folders.
    Test() = {program, desktop, system};
}

}  // namespace win
