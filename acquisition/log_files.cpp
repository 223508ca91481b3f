/*
 * Picks the log's base folder, names each next log file by its date text and a number that skips
 * existing files, writes it through a temporary file, and creates numbered comment subfolders.
 * LogFile holds the session's file_date and file_no by reference, so both follow whatever name its
 * write finally takes.
 */
#include "acquisition/log_files.h"

#include <charconv>
#include <utility>

#include "common/file_names.h"
#include "platform/os/diagnostics.h"
#include "platform/os/file_write.h"
#include "platform/os/special_folders.h"
#include "platform/os/temporary_files.h"
#include "platform/win/file_system.h"

namespace acquisition {
namespace {

// The highest file or folder number tried; at it the search stops and that name is used even when
// it is taken.
constexpr int kLastNumber = 1000;
constexpr std::string_view kLogNameStart = "QZ";

// The number at the start of text, or 0 when text starts with no digit, since from_chars leaves n
// untouched on failure.
int LeadingNumber(std::string_view text) {
    int n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

void CreateFolderOrReport(const std::string& path) {
    if (!win::CreateFolder(path)) os::Diagnose("cannot create the log folder " + path);
}

}  // namespace

bool IsLogFileName(std::string_view name) { return name.starts_with(kLogNameStart); }

void RemoveStaleLogTemporaries(const std::string& folder) { os::RemoveStaleTemporaries(folder, IsLogFileName); }

std::string LogBaseFolder(int32_t mode, std::string& chosen_folder) {
    switch (mode) {
        case 1: return os::DesktopFolderForFiles();
        case 2:
            if (!chosen_folder.empty() && win::FolderExists(chosen_folder)) return chosen_folder;
            chosen_folder = os::DesktopFolderForFiles();
            return chosen_folder;
        default: return os::ProgramFolder();
    }
}

std::string NextLogFilePath(const std::string& folder, const std::string& date_text, const std::string& extension,
                            std::string& file_date, std::string& file_no) {
    int n = 1;
    std::string number = common::FileNumberText(n);
    // A new date text restarts at number 1; the same date resumes from file_no, so file_no "004"
    // gives n 4 and tries "004" first.
    if (date_text != file_date) {
        file_date = date_text;
    } else {
        number = file_no;
        n = LeadingNumber(number);
    }
    const auto path_of = [&] {
        return win::BuildPath(folder, std::string(kLogNameStart) + date_text + "-" + number + extension);
    };
    std::string path = path_of();
    // Taken names are skipped upward, but the loop stops at kLastNumber, so the last name is
    // returned even when its file exists.
    while (win::FileExists(path) && n < kLastNumber) {
        ++n;
        number = common::FileNumberText(n);
        path = path_of();
    }
    file_no = number;
    return path;
}

LogFile::LogFile(std::string folder, std::string date_text, std::string extension, std::string& file_date,
                 std::string& file_no)
    : folder_(std::move(folder)),
      date_text_(std::move(date_text)),
      extension_(std::move(extension)),
      file_date_(file_date),
      file_no_(file_no),
      path_(NextLogFilePath(folder_, date_text_, extension_, file_date_, file_no_)) {}

os::Status LogFile::Write(const os::TemporaryWriter& write) {
    bool asked = false;
    const auto next_name = [&] {
        // Asked again only when the last name was taken meanwhile: the numbering goes on after it.
        if (asked) {
            file_no_ = common::FileNumberText(LeadingNumber(file_no_) + 1);
            path_ = NextLogFilePath(folder_, date_text_, extension_, file_date_, file_no_);
        }
        asked = true;
        // The second field marks the last number, the one name that is replaced rather than
        // skipped.
        return os::NewFileName{path_, LeadingNumber(file_no_) >= kLastNumber};
    };
    return os::WriteNewFileThroughTemporary(next_name, write, path_);
}

std::string CreateCommentSubFolder(const std::string& base, const std::string& name, const std::string& previous) {
    if (!win::FolderExists(base)) return previous;
    if (!win::FolderExists(win::BuildPath(base, name))) {
        CreateFolderOrReport(win::BuildPath(base, name));
        return name;
    }
    // Numbering starts at 2 because the plain name is taken; the loop stops at the first free
    // number or at kLastNumber, and a folder is created only when that name is still free.
    int n = 2;
    const auto numbered = [&] { return name + "-" + common::FileNumberText(n); };
    while (n < kLastNumber && win::FolderExists(win::BuildPath(base, numbered()))) ++n;
    if (!win::FolderExists(win::BuildPath(base, numbered()))) CreateFolderOrReport(win::BuildPath(base, numbered()));
    return numbered();
}

}  // namespace acquisition
