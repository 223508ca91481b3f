#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class QFile;

namespace win {

// A file read or written as raw bytes from offset 0 on, the way the settings files are.
class BinaryFile {
public:
    BinaryFile();
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // False when the file cannot be opened.
    bool OpenForReading(const std::string& path);
    // Opens for reading and writing, creating the file when it is missing. An existing file
    // is not shortened: bytes past what is written stay.
    bool OpenForWriting(const std::string& path);

    // Reads up to n bytes at the current position into out (fewer at the end of the file).
    // False when the platform reports a read error.
    bool Read(size_t n, std::string& out);
    // False when not every byte could be written.
    bool Write(std::string_view bytes);
    // Writes out what is buffered and closes; false when that fails.
    bool Close();

private:
    std::unique_ptr<QFile> file_;
};

}  // namespace win
