#include "platform/spreadsheet/save_workbook.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/xls_writer.h"
#include "platform/spreadsheet/xlsx_writer.h"

namespace excel::detail {
namespace {

[[noreturn]] void CannotWrite(const std::string& path, int error) {
    throw Error("cannot write " + path + ": " + std::strerror(error));
}

// Creates an empty file of a new name in the folder of the path; the file takes the usual
// permissions, which the rename then hands on.
std::string CreateFileBeside(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string stem = (target.parent_path() / ("." + target.filename().string())).string();
    for (unsigned attempt = 0;; ++attempt) {
        const std::string candidate = stem + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST || attempt > 1000) CannotWrite(path, errno);
    }
}

}  // namespace

void SaveWorkbook(const SheetData& sheet, const std::string& path, FileFormat format) {
    std::error_code error;
    if (path.empty()) CannotWrite(path, ENOENT);
    if (std::filesystem::is_directory(path, error)) CannotWrite(path, EISDIR);
    const std::string temporary = CreateFileBeside(path);
    try {
        if (format == FileFormat::Xlsx) {
            WriteXlsx(sheet, temporary);
        } else {
            WriteXls(sheet, temporary);
        }
    } catch (...) {
        std::filesystem::remove(temporary, error);
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        std::filesystem::remove(temporary, error);
        CannotWrite(path, reason);
    }
}

}  // namespace excel::detail
