#pragma once
#include <string>

#include "settings/settings_record.h"

// A settings record as a file. Only a regular file, or a symbolic link to one, is read or
// replaced; anything else (a FIFO, a device, a folder) is never opened, counts as missing for
// loading and as not writable for saving, and is told in one line on standard error, as is every
// file that cannot be read and every save that fails. A link is saved through: the file it leads
// to is replaced, and the link stays. No more of a file is read than a record can take.
namespace settings {

// Writes the record from offset 0 into the file, creating it when missing and never shortening it:
// old bytes past the new end stay. A file larger than any record of the layout can be is no
// settings file: the record alone replaces it. A missing folder gets nothing written, and is told
// as every failed save is.
void SaveRecord(const std::string& folder, const std::string& file_name, const Layout& layout);

// Loads the file into the members of its layout as LoadRecordBytes does. A missing file changes
// nothing. A file that is not loaded (a foreign identity, or cut short) is deleted, also when
// read-only, and told in one line; one reached through a symbolic link is replaced by an empty
// file, and the link stays.
void LoadRecord(const std::string& path, const Layout& layout);

}  // namespace settings
