#include "platform/os/special_folders.h"

#include <QDir>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/os/binary_file.h"
#include "platform/os/diagnostics.h"
#include "platform/os/regular_file.h"

namespace os {
namespace {
SpecialFolderPaths& Test() {
    static SpecialFolderPaths overrides;
    return overrides;
}

// The XDG user dirs file, in the configuration folder (a relative XDG_CONFIG_HOME is ignored).
std::string UserDirsFile(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config != nullptr && config[0] == '/' ? config : home + "/.config";
    return folder + "/user-dirs.dirs";
}

// The folder that a line XDG_DESKTOP_DIR=<value> names: the value without its quotes, "$HOME"
// at its start the home folder, without a trailing "/". Empty for another line.
std::string DesktopEntryOfLine(std::string_view line, const std::string& home) {
    const size_t value_at = line.rfind("_DIR=");
    if (!line.starts_with("XDG_") || value_at == std::string_view::npos || value_at < 4 ||
        line.substr(4, value_at - 4) != "DESKTOP")
        return {};
    std::string_view value = line.substr(value_at + 5);
    if (value.size() > 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::string entry = value.starts_with("$HOME") ? home + std::string(value.substr(5)) : std::string(value);
    if (entry.size() > 1 && entry.back() == '/') entry.pop_back();
    return entry;
}

// The desktop entry of the user dirs file, as desktops read it (the last line for the desktop
// counts); empty when there is none. The file is read only when it is a regular file: opening a
// FIFO would wait for a writer for ever. Anything else counts as a missing file, told in one line
// on standard error.
std::string DesktopEntry(const std::string& home) {
    const std::string path = UserDirsFile(home);
    const FileAtPath found = LookAtPath(path);
    if (found.kind == FileAtPath::Kind::Missing) return {};
    BinaryFile file;
    std::string text;
    Status read = found.refusal;
    if (read) read = file.OpenForReading(path);
    if (read) read = file.Read(SIZE_MAX, text);
    if (!read) {
        Diagnose("cannot read the desktop settings " + path + ": " + read.reason());
        return {};
    }
    std::string entry;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (std::string found_entry = DesktopEntryOfLine(line, home); !found_entry.empty())
            entry = std::move(found_entry);
        at = end + 1;
    }
    return entry;
}

}  // namespace

std::string ProgramFolder() {
    if (!Test().program.empty()) return Test().program;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
}

std::string DesktopFolder() {
    if (!Test().desktop.empty()) return Test().desktop;
    const std::string home = QDir::homePath().toStdString();
    const std::string named = DesktopEntry(home);
    // XDG user dirs entries are absolute paths; a relative one is ignored like a missing one, so
    // that logs never land in whatever the current folder happens to be.
    if (named.starts_with('/')) return named;
    return home + "/Desktop";
}

std::string DesktopFolderForFiles() {
    const std::string desktop = DesktopFolder();
    if (IsFolder(desktop)) return desktop;
    std::error_code ec = std::make_error_code(std::errc::no_such_file_or_directory);
    if (!desktop.empty()) {
        ec.clear();
        std::filesystem::create_directories(desktop, ec);
    }
    if (!ec && IsFolder(desktop)) {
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
    return (std::filesystem::path(ProgramFolder()) / "drivers").string();
}

void SetSpecialFoldersForTest(SpecialFolderPaths folders) { Test() = std::move(folders); }

}  // namespace os
