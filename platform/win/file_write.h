#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Only regular files are written, and nothing is opened in a way that could block: anything else
// at a path (a folder, a FIFO, a device) is refused with the reason (see regular_file.h).
namespace win {

enum class WriteMode {
    // The file at the path is created, or emptied, and written in place.
    Replace,
    // The file is created new; an existing file of that path is never touched.
    CreateNew,
    // The file is written under a temporary name in the same folder, flushed to the disk and then
    // renamed over the path, so the path holds either what it held before or the whole new file.
    // An existing file keeps its permissions, and one that could not be written in place is not
    // replaced. A symbolic link is written through: the file it leads to is replaced, in its own
    // folder, and the link stays.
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

// A name for a new file, and whether the file may take it from a file that has it already.
struct NewFileName {
    std::string path;
    bool may_replace = false;
};

// ThroughTemporary for a new file that must not take another file's name: once whole, the file
// claims the name next_name answers in one step, so that a file that another program gave that
// name in the meantime stays, and next_name is asked for another name in the same folder, until
// one is free or may be replaced (as by WriteFileThroughTemporary). path is left naming the last
// name tried. Answers the empty text, or the reason.
[[nodiscard]] std::string WriteNewFileThroughTemporary(
    const std::function<NewFileName()>& next_name,
    const std::function<std::string(const std::string& temporary)>& write, std::string& path);

// Removes from folder the temporary files (".NAME.PID-N.tmp") that writes ended by a crash, a kill
// or a power cut left behind: those of processes that no longer run, whose NAME, leading dots
// aside, begins with name_prefix. A temporary file of a running process is never touched: another
// program may be writing it.
void RemoveStaleTemporaries(const std::string& folder, std::string_view name_prefix);

// Tests: while one lives, writes through WriteFile fail with error once bytes_before more bytes
// have been written, as a disk that fills up part way does.
class WriteFailureForTest {
public:
    explicit WriteFailureForTest(int error, size_t bytes_before = 0);
    ~WriteFailureForTest();
    WriteFailureForTest(const WriteFailureForTest&) = delete;
    WriteFailureForTest& operator=(const WriteFailureForTest&) = delete;
};

// Tests: while one lives, a new file's name is claimed as on a file system that lacks the first
// `lacking` of the ways to claim it (a rename that never replaces, then a hard link), so that the
// fallbacks run.
class NameClaimFallbackForTest {
public:
    explicit NameClaimFallbackForTest(int lacking);
    ~NameClaimFallbackForTest();
    NameClaimFallbackForTest(const NameClaimFallbackForTest&) = delete;
    NameClaimFallbackForTest& operator=(const NameClaimFallbackForTest&) = delete;
};

}  // namespace win
