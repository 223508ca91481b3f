#pragma once
#include <string>
#include <string_view>

#include "platform/os/status.h"

// Qt-free, so that the bus stand-ins open their files the way the program does.
namespace os {

// Whole files (settings files, logs, workbooks, the bus description and its logs) are read and
// replaced only when they are regular files or symbolic links to one: opening a FIFO blocks until
// a peer comes, and a device may never end. Anything else is refused before it is opened.
struct FileAtPath {
    enum class Kind {
        Missing,  // nothing at the path
        Regular,  // a regular file, or a link to one
        Refused,  // anything else: a folder, a FIFO, a device, a socket, a link to none of these
    };
    Kind kind;
    std::string file;  // Regular: the file itself, every symbolic link on the way resolved
    Status refusal;    // Refused: why, e.g. "not a regular file (a FIFO)"; success otherwise
};

FileAtPath LookAtPath(const std::string& path);

// Opens a regular file with flags (O_RDONLY, O_WRONLY, with O_CREAT ...) into fd; a failure, and
// fd -1, when it cannot be opened or is not a regular file. What LookAtPath refuses is never
// opened, and the open itself neither blocks nor takes a terminal, should something have taken the
// place of the file since.
Status OpenRegularFile(const std::string& path, int flags, int& fd);

// The system reads a path only up to a NUL byte, which would name another file: a path that holds
// one names nothing.
bool HoldsNulByte(std::string_view path);
inline constexpr const char* kNulByteReason = "a NUL byte in the name";

// An empty path names nothing (never the current folder), nor does one that holds a NUL byte.
bool NamesNothing(std::string_view path);

// Whether path names a folder, or a symbolic link to one.
bool IsFolder(const std::string& path);

}  // namespace os
