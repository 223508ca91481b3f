/*
 * Implements the file-system calls over std::filesystem's error_code overloads, so failures answer
 * false instead of throwing; paths that os::NamesNothing flags are refused first.
 */
#include "platform/win/file_system.h"

#include <filesystem>
#include <system_error>

#include "platform/os/regular_file.h"

namespace fs = std::filesystem;

namespace win {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !os::NamesNothing(path) && fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) { return os::IsFolder(path); }

bool NameTaken(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link that leads nowhere still counts as taken.
    return !os::NamesNothing(path) && fs::exists(fs::symlink_status(path, ec));
}

bool CreateFolder(const std::string& path) {
    std::error_code ec;
    // create_directory answers false when the folder already exists, so an existing folder counts
    // as a failure too.
    return !os::NamesNothing(path) && fs::create_directory(path, ec) && !ec;
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    if (!FileExists(path)) return false;
    return fs::remove(path, ec) && !ec;
}

std::string BuildPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string GetParentFolderName(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : p.substr(0, slash);
}

std::string GetFileName(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace win
