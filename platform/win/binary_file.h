#pragma once
#include <cstddef>
#include <memory>
#include <string>

class QFile;

namespace win {

// A file read as raw bytes from offset 0 on, the way the settings files are.
class BinaryFile {
public:
    BinaryFile();
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // False when the file cannot be opened.
    bool OpenForReading(const std::string& path);

    // Reads up to n bytes at the current position into out (fewer at the end of the file).
    // False when the platform reports a read error.
    bool Read(size_t n, std::string& out);
    // Closes; false when the file reported an error.
    bool Close();

private:
    std::unique_ptr<QFile> file_;
};

}  // namespace win
