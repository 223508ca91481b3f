#include "platform/os/special_folders.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

// The user's home folder, as the environment names it: its bytes as they are (a name need not be
// UTF-8), without a trailing "/"; the root folder when HOME is unset or empty.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    std::string folder = home != nullptr && home[0] != '\0' ? home : "/";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The XDG user dirs file, in the configuration folder (a relative XDG_CONFIG_HOME is ignored).
std::string UserDirsFile(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config != nullptr && config[0] == '/' ? config : home + "/.config";
    return folder + "/user-dirs.dirs";
}

constexpr size_t kUserDirsMaxBytes = size_t{64} << 10;

std::string_view TrimmedBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of an entry as the shell reads it: in double quotes, up to the closing quote, with
// the escapes \" \\ \$ and \` undone (any other backslash stays); without quotes, as it stands.
// The text keeps whether it began with an unescaped "$HOME". Nothing when a quote is not closed.
struct EntryValue {
    bool from_home = false;
    std::string text;  // after "$HOME" when from_home
};
std::optional<EntryValue> ValueOfEntry(std::string_view value) {
    const bool quoted = value.starts_with('"');
    if (quoted) value.remove_prefix(1);
    EntryValue entry;
    if (value.starts_with("$HOME")) {
        entry.from_home = true;
        value.remove_prefix(5);
    }
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (quoted && c == '"') return entry;
        if (quoted && c == '\\' && i + 1 < value.size() &&
            std::string_view("\"\\$`").find(value[i + 1]) != std::string_view::npos)
            c = value[++i];
        entry.text += c;
    }
    if (quoted) return std::nullopt;
    return entry;
}

// The folder that a line XDG_DESKTOP_DIR=<value> names: "$HOME" alone or followed by "/", or an
// absolute path, without a trailing "/". Empty for another line, or a value of another kind.
std::string DesktopEntryOfLine(std::string_view line, const std::string& home) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || TrimmedBlanks(line.substr(0, equals)) != "XDG_DESKTOP_DIR") return {};
    const std::optional<EntryValue> value = ValueOfEntry(TrimmedBlanks(line.substr(equals + 1)));
    if (!value) return {};
    std::string entry;
    if (value->from_home && (value->text.empty() || value->text.starts_with('/'))) {
        entry = home + value->text;
    } else if (!value->from_home && value->text.starts_with('/')) {
        entry = value->text;
    } else {
        return {};
    }
    if (entry.size() > 1 && entry.back() == '/') entry.pop_back();
    return entry;
}

// The desktop entry of the user dirs file, as desktops read it (the last line for the desktop
// counts); empty when there is none. Only the first 64 KiB are read, whole lines of them: the file
// is a few lines long. The file is read only when it is a regular file: opening a FIFO would wait
// for a writer for ever. Anything else counts as a missing file, told in one line on standard
// error.
std::string DesktopEntry(const std::string& home) {
    const std::string path = UserDirsFile(home);
    const FileAtPath found = LookAtPath(path);
    if (found.kind == FileAtPath::Kind::Missing) return {};
    BinaryFile file;
    std::string text;
    Status read = found.refusal;
    if (read) read = file.OpenForReading(path);
    if (read) read = file.Read(kUserDirsMaxBytes, text);
    if (!read) {
        Diagnose("cannot read the desktop settings " + path + ": " + read.reason());
        return {};
    }
    if (text.size() == kUserDirsMaxBytes) text.erase(text.find_last_of('\n') + 1);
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
    const std::string home = HomeFolder();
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
