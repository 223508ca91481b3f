/*
 * Decides which description file to read and whether it changed since the last call. Each call
 * builds a Signature from the path and the stat data: existence, device, inode, size and
 * modification time. That Signature is compared with the one kept from the previous call, and the
 * first call always reports a change. A file that stays missing at the same path counts as
 * unchanged.
 */
#include "platform/candrivers/description_watch.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace canbus {
namespace {

std::string DescriptionPath() {
    const char* named = std::getenv(kDescriptionVariable);
    if (named && *named) return named;
    Dl_info info{};
    // When the library's own file cannot be found, a bare "canbus.conf" is used, which resolves
    // against the working directory.
    if (dladdr(reinterpret_cast<void*>(&DescriptionPath), &info) == 0 || !info.dli_fname) return "canbus.conf";
    return (std::filesystem::path(info.dli_fname).parent_path() / "canbus.conf").string();
}

}  // namespace

bool DescriptionWatch::Signature::operator==(const Signature& other) const {
    return path == other.path && exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

bool DescriptionWatch::Changed(std::string& path) {
    Signature now;
    now.path = DescriptionPath();
    struct stat st {};
    if (::stat(now.path.c_str(), &st) == 0) {
        now.exists = true;
        now.device = st.st_dev;
        now.inode = st.st_ino;
        now.size = st.st_size;
        now.modified = st.st_mtim;
    }
    if (read_ && now == last_) return false;
    read_ = true;
    last_ = now;
    path = now.path;
    return true;
}

}  // namespace canbus
