#pragma once
#include <cstddef>
#include <string>

namespace os {

// A file read as raw bytes from offset 0 on, the way the settings files are. Only a regular file
// (or a link to one) is opened, and never in a way that could block (see regular_file.h).
class BinaryFile {
public:
    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // False when the file cannot be opened or is not a regular file; Reason says why.
    bool OpenForReading(const std::string& path);

    // Reads up to n bytes at the current position into out (fewer at the end of the file).
    // False when the platform reports a read error; Reason says why.
    bool Read(size_t n, std::string& out);
    // Closes; false when the file reported an error.
    bool Close();

    const std::string& Reason() const { return reason_; }

private:
    int fd_ = -1;
    std::string reason_;
};

}  // namespace os
