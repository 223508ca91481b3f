#include "platform/candrivers/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace canbus {

bool OpenTextFile(const std::string& path, std::ifstream& in, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder, not a file";
        return false;
    }
    in.open(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace canbus
