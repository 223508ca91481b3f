#include "settings/settings_file.h"

#include <cstddef>

#include "platform/win/binary_file.h"
#include "platform/win/diagnostics.h"
#include "platform/win/file_system.h"
#include "platform/win/file_write.h"
#include "platform/win/regular_file.h"

namespace settings {
namespace {

// The bytes of the file that a save writes over, none when there is no file; answers the empty
// text or why it cannot be read.
std::string ReadSavedFile(const std::string& path, std::string& bytes) {
    const win::RegularFile found = win::LookAtFile(path);
    if (found.kind == win::RegularFile::Kind::Missing) return {};
    if (found.kind == win::RegularFile::Kind::Refused) return found.reason;
    win::BinaryFile file;
    if (!file.OpenForReading(path) || !file.Read(SIZE_MAX, bytes)) return file.Reason();
    return file.Close() ? std::string() : file.Reason();
}

}  // namespace

int32_t SaveRecord(const std::string& folder, const std::string& file_name, const Layout& layout) {
    if (!win::FolderExists(folder)) return 0;
    const std::string path = win::BuildPath(folder, file_name);
    // The record goes over the old file's bytes, so an older, longer file keeps its tail and
    // length; the whole is then written through a temporary file, so that a crash or a full disk
    // never leaves a mix of old and new bytes.
    std::string bytes;
    std::string reason = ReadSavedFile(path, bytes);
    if (reason.empty())
        reason = win::WriteFile(path, win::WriteMode::ThroughTemporary, {SaveRecordBytes(bytes, layout)});
    if (reason.empty()) return 0;
    win::Diagnose("cannot save the settings file " + path + ": " + reason);
    return -1;
}

int32_t LoadRecord(const std::string& path, const Layout& layout, int32_t close_failure) {
    const win::RegularFile found = win::LookAtFile(path);
    if (found.kind == win::RegularFile::Kind::Missing) return -1;
    if (found.kind == win::RegularFile::Kind::Refused) {
        win::Diagnose("cannot read the settings file " + path + ": " + found.reason);
        return -1;
    }
    win::BinaryFile file;
    if (!file.OpenForReading(path)) return -1;
    std::string bytes;
    if (!file.Read(MaxRecordBytes(layout), bytes)) {
        file.Close();
        return -1;
    }
    if (!LoadRecordBytes(bytes, layout)) {
        file.Close();
        win::DeleteFile(path);
        return -2;
    }
    return file.Close() ? 0 : close_failure;
}

}  // namespace settings
