#include "settings/settings_file.h"

#include <cstddef>

#include "platform/os/binary_file.h"
#include "platform/os/diagnostics.h"
#include "platform/os/file_write.h"
#include "platform/os/regular_file.h"
#include "platform/win/file_system.h"

namespace settings {
namespace {

// The bytes of the file that a save writes over. None when there is no file, nor when the file is
// larger than any record of its layout can be (largest bytes): no settings file is that large, so
// none of it is kept, and no more of it than that is read. Answers the empty text or why the file
// cannot be read.
std::string ReadSavedFile(const std::string& path, size_t largest, std::string& bytes) {
    const os::FileAtPath found = os::LookAtPath(path);
    if (found.kind == os::FileAtPath::Kind::Missing) return {};
    if (found.kind == os::FileAtPath::Kind::Refused) return found.reason;
    os::BinaryFile file;
    if (!file.OpenForReading(path) || !file.Read(largest + 1, bytes)) return file.Reason();
    if (bytes.size() > largest) bytes.clear();
    return file.Close() ? std::string() : file.Reason();
}

// A file of another program's identity goes. Reached through a symbolic link, the link stays, as
// for every write: the file it leads to goes, and an empty file takes its place, so that the next
// save writes through the link again.
void DeleteForeignFile(const os::FileAtPath& found, const std::string& path) {
    if (found.file == path) {
        win::DeleteFile(path);
        return;
    }
    if (win::DeleteFile(found.file)) static_cast<void>(os::WriteFile(found.file, os::WriteMode::CreateNew, {}));
}

}  // namespace

int32_t SaveRecord(const std::string& folder, const std::string& file_name, const Layout& layout) {
    if (!win::FolderExists(folder)) return 0;
    const std::string path = win::BuildPath(folder, file_name);
    // The record goes over the old file's bytes, so an older, longer file keeps its tail and
    // length; the whole is then written through a temporary file, so that a crash or a full disk
    // never leaves a mix of old and new bytes.
    std::string bytes;
    std::string reason = ReadSavedFile(path, MaxRecordBytes(layout), bytes);
    if (reason.empty()) reason = os::WriteFile(path, os::WriteMode::ThroughTemporary, {SaveRecordBytes(bytes, layout)});
    if (reason.empty()) return 0;
    os::Diagnose("cannot save the settings file " + path + ": " + reason);
    return -1;
}

int32_t LoadRecord(const std::string& path, const Layout& layout, int32_t close_failure) {
    const os::FileAtPath found = os::LookAtPath(path);
    if (found.kind == os::FileAtPath::Kind::Missing) return -1;
    if (found.kind == os::FileAtPath::Kind::Refused) {
        os::Diagnose("cannot read the settings file " + path + ": " + found.reason);
        return -1;
    }
    os::BinaryFile file;
    std::string bytes;
    if (!file.OpenForReading(path) || !file.Read(MaxRecordBytes(layout), bytes)) {
        os::Diagnose("cannot read the settings file " + path + ": " + file.Reason());
        return -1;
    }
    if (!LoadRecordBytes(bytes, layout)) {
        file.Close();
        DeleteForeignFile(found, path);
        return -2;
    }
    return file.Close() ? 0 : close_failure;
}

}  // namespace settings
