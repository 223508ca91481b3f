#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class WriteMode {
    // The file at the path is created, or emptied, and written in place.
    Replace,
    // The file is created new; an existing file of that path is never touched.
    CreateNew,
    // The file is written under a temporary name in the same folder, flushed to the disk and then
    // renamed over the path, so the path holds either what it held before or the whole new file.
    // An existing file keeps its permissions, and one that could not be written in place is not
    // replaced.
    ThroughTemporary,
};

// Writes the pieces one after the other into the file at path. Answers the empty text when all
// went well, else the reason. A failed write removes the file it was writing: no half-written
// file is left behind.
[[nodiscard]] std::string WriteFile(const std::string& path, WriteMode mode,
                                    const std::vector<std::string_view>& pieces);

// ThroughTemporary for a writer that writes a named file itself: write gets the temporary file's
// name and answers the empty text or its reason.
[[nodiscard]] std::string WriteFileThroughTemporary(
    const std::string& path, const std::function<std::string(const std::string& temporary)>& write);

// Tests: while one lives, writes through WriteFile fail with error once bytes_before more bytes
// have been written, as a disk that fills up part way does.
class WriteFailureForTest {
public:
    explicit WriteFailureForTest(int error, size_t bytes_before = 0);
    ~WriteFailureForTest();
    WriteFailureForTest(const WriteFailureForTest&) = delete;
    WriteFailureForTest& operator=(const WriteFailureForTest&) = delete;
};

}  // namespace win
