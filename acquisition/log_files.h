#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/file_write.h"

// Names and folders of the data log files: "QZ" + "yymmddhh" + "-" + number + extension,
// in the program folder, on the desktop or in a chosen folder, optionally in a comment subfolder.
namespace acquisition {

// Whether a file of this name is a log file, by the start of its name.
bool IsLogFileName(std::string_view name);

// Removes the temporary files of log files that crashed writes left in folder (see
// os::RemoveStaleTemporaries); it lists the whole folder.
void RemoveStaleLogTemporaries(const std::string& folder);

// The base folder by mode: 0 the program folder, 1 the desktop, 2 chosen_folder when it names an
// existing folder, otherwise the desktop, which is then stored into chosen_folder. Any other mode
// (only a damaged settings file gives one) means the program folder. A missing desktop folder is
// created; when it cannot be, the program folder stands in for it.
std::string LogBaseFolder(int32_t mode, std::string& chosen_folder);

// The path of the next log file in folder. The date text starts the numbering again at "001"
// when it differs from file_date; otherwise the numbering goes on from file_no, the number of the
// last file. A number whose file exists is skipped, up to "1000", whose file is then replaced.
// file_date and file_no are left naming the chosen file.
std::string NextLogFilePath(const std::string& folder, const std::string& date_text, const std::string& extension,
                            std::string& file_date, std::string& file_no);

// The next log file of a session in a folder, named as NextLogFilePath names it; file_date and
// file_no, which the session keeps, follow the name the file takes.
class LogFile {
public:
    LogFile(std::string folder, std::string date_text, std::string extension, std::string& file_date,
            std::string& file_no);

    const std::string& Path() const { return path_; }

    // Writes the file: write fills the temporary file it is given, which takes the name once
    // whole. A name that another program's file took in the meantime (two instances may log into
    // one folder) is skipped as a name taken before is, so both files stay; "1000" is replaced as
    // a name (a symbolic link there is replaced, never written through).
    os::Status Write(const os::TemporaryWriter& write);

private:
    std::string folder_, date_text_, extension_;
    std::string& file_date_;
    std::string& file_no_;
    std::string path_;
};

// Creates the folder for name in base (numbered "-002", "-003" ... when name is taken) and answers
// the name used; answers previous, creating nothing, when base does not exist.
std::string CreateCommentSubFolder(const std::string& base, const std::string& name, const std::string& previous);

}  // namespace acquisition
