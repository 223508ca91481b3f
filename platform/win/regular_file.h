#pragma once
#include <string>

namespace win {

// Whole files (settings files, logs, workbooks) are read and replaced only when they are regular
// files or symbolic links to one: opening a FIFO blocks until a peer comes, and a device may never
// end. Anything else is refused before it is opened.
struct RegularFile {
    enum class Kind {
        Missing,  // nothing at the path
        Regular,  // a regular file, or a link to one
        Refused,  // anything else: a folder, a FIFO, a device, a socket, a link to none of these
    };
    Kind kind;
    std::string file;    // Regular: the file itself, every symbolic link on the way resolved
    std::string reason;  // Refused: why, e.g. "not a regular file (a FIFO)"
};

RegularFile LookAtFile(const std::string& path);

// Opens a regular file with flags (O_RDONLY, O_WRONLY, with O_CREAT ...) without ever blocking,
// and answers its descriptor; -1 with the reason when it cannot be opened or is not a regular
// file (something may have taken the place of the file that was looked at).
int OpenRegularFile(const std::string& path, int flags, std::string& reason);

}  // namespace win
