#pragma once
#include <string>

namespace win {

// The file-system object's operations the program uses. Paths are UTF-8 texts joined with "/";
// an empty path names nothing (never the current folder), nor does one that holds a NUL byte.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Whether anything has the name: a file, a folder, a FIFO, a socket, a device, or a symbolic
// link, also one that leads nowhere.
bool NameTaken(const std::string& path);
// Creates one folder; false when it cannot (its parent missing, a file in the way, no rights).
bool CreateFolder(const std::string& path);
// Deletes a file, also a read-only one; false when it cannot.
bool DeleteFile(const std::string& path);
// Joins a folder and a name with one separator.
std::string BuildPath(const std::string& folder, const std::string& name);
// The folder part of a path ("" when there is none) and the last part.
std::string GetParentFolderName(const std::string& path);
std::string GetFileName(const std::string& path);

}  // namespace win
