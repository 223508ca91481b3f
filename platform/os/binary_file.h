#pragma once
#include <cstddef>
#include <string>

#include "platform/os/status.h"

namespace os {

// A file read as raw bytes from offset 0 on, the way the settings files are. Only a regular file
// (or a link to one) is opened, and never in a way that could block (see regular_file.h).
class BinaryFile {
public:
    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Fails when the file cannot be opened or is not a regular file.
    Status OpenForReading(const std::string& path);

    // Reads up to n bytes at the current position into out (fewer at the end of the file). Fails
    // when the platform reports a read error.
    Status Read(size_t n, std::string& out);
    // Closes; fails when the file reported an error.
    Status Close();

private:
    int fd_ = -1;
};

}  // namespace os
