// The read-back of a written .xlsx package (its zip directory, its parts inflated and their XML
// followed to the end), over any bytes: it reads nothing outside the file, a package it refuses is
// told as not whole with the reason, and one it takes as whole holds exactly the rows asked for.
#include <cstdint>
#include <string>

#include "fuzz/scratch.h"
#include "platform/os/status.h"
#include "platform/spreadsheet/xlsx_package.h"

namespace {

using excel::detail::CheckXlsxPackage;
using fuzzing::Require;

// The rows of the seed workbooks' sheet.
constexpr int kRows = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::ScratchFile("log.xlsx", data, size);
    const os::Status whole = CheckXlsxPackage(path, kRows);
    if (!whole) {
        Require(whole.reason().starts_with("the written workbook is not whole: "),
                "a refused package is told as not whole: " + whole.reason());
        return 0;
    }
    Require(!CheckXlsxPackage(path, kRows + 1).ok(), "a whole package holds exactly its rows");
    return 0;
}
