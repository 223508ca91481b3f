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
// none of it is kept, and no more of it than that is read. Fails when the file cannot be read.
os::Status ReadSavedFile(const std::string& path, size_t largest, std::string& bytes) {
    os::FileAtPath found = os::LookAtPath(path);
    if (found.kind == os::FileAtPath::Kind::Missing) return {};
    if (found.kind == os::FileAtPath::Kind::Refused) return std::move(found.refusal);
    os::BinaryFile file;
    if (os::Status opened = file.OpenForReading(path); !opened) return opened;
    if (os::Status read = file.Read(largest + 1, bytes); !read) return read;
    if (bytes.size() > largest) bytes.clear();
    return file.Close();
}

// A file that is not loaded (of a foreign identity, or cut short: refused tells which) goes, told
// in one line. Reached through a symbolic link, the link stays, as for every write: the file it
// leads to goes, and an empty file takes its place, so that the next save writes through the link
// again.
void DeleteRefusedFile(const os::FileAtPath& found, const std::string& path, const os::Status& refused) {
    if (const os::Status removed = os::RemoveFile(found.file); !removed) {
        os::Diagnose("cannot delete the settings file " + found.file + " (" + refused.reason() +
                     "): " + removed.reason());
        return;
    }
    os::Diagnose("deleted the settings file " + found.file + " (" + refused.reason() + "): nothing was loaded from it");
    if (found.file == path) return;
    if (const os::Status created = os::WriteFile(found.file, os::WriteMode::CreateNew, {}); !created)
        os::Diagnose("cannot put an empty settings file in place of " + found.file + ": " + created.reason());
}

}  // namespace

void SaveRecord(const std::string& folder, const std::string& file_name, const Layout& layout) {
    const std::string path = win::BuildPath(folder, file_name);
    // The record goes over the old file's bytes, so an older, longer file keeps its tail and
    // length; the whole is then written through a temporary file, so that a crash or a full disk
    // never leaves a mix of old and new bytes.
    std::string bytes;
    os::Status saved = ReadSavedFile(path, MaxRecordBytes(layout), bytes);
    if (saved) saved = os::WriteFile(path, os::WriteMode::ThroughTemporary, {SaveRecordBytes(bytes, layout)});
    if (!saved) os::Diagnose("cannot save the settings file " + path + ": " + saved.reason());
}

void LoadRecord(const std::string& path, const Layout& layout) {
    const os::FileAtPath found = os::LookAtPath(path);
    if (found.kind == os::FileAtPath::Kind::Missing) return;
    if (found.kind == os::FileAtPath::Kind::Refused) {
        os::Diagnose("cannot read the settings file " + path + ": " + found.refusal.reason());
        return;
    }
    os::BinaryFile file;
    std::string bytes;
    os::Status read = file.OpenForReading(path);
    if (read) read = file.Read(MaxRecordBytes(layout), bytes);
    if (!read) {
        os::Diagnose("cannot read the settings file " + path + ": " + read.reason());
        return;
    }
    if (const os::Status loaded = LoadRecordBytes(bytes, layout); !loaded) DeleteRefusedFile(found, path, loaded);
}

}  // namespace settings
