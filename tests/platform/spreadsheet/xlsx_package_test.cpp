// An .xlsx package is whole or its save fails: the library behind it keeps the parts in temporary
// files and does not tell when writing one failed.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonObject>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/spreadsheet/excel.h"
#include "platform/spreadsheet/xlsx_package.h"
#include "readback.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 5;

// A workbook of `rows` rows of distinct numbers in columns A to E, as a log's sheet holds them.
std::shared_ptr<excel::Application> WorkbookOfRows(int rows) {
    auto app = excel::CreateObject("Excel.Application");
    app->DisplayAlerts = false;
    app->Workbooks().Add();
    excel::ValueArray values(rows, kColumns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kColumns; ++column) values(row, column) = row * 10.25 + column;
    const auto sheet = app->ActiveSheet();
    sheet->Range(sheet->Cells(1, 1), sheet->Cells(rows, kColumns)).Value = values;
    return app;
}

// What the reader of the format finds in the file: its rows, and its number cells below row 1.
struct Content {
    int rows = 0;
    int numbers = 0;
};
Content ReadContent(const std::string& path) {
    const QJsonObject read = ReadBack(path, 1);
    return {read["max_row"].toInt(), read["summary"].toObject()["numbers"].toInt()};
}

constexpr int kNoNamespace = 77;

// In a mount namespace of its own: a small temporary folder that is full, named by TMPDIR, as a
// full /tmp would be; then the workbook saved into path, on another file system. Answers the
// process's exit status: 0 saved, 1 the save failed, kNoNamespace when no such folder can be made.
int SaveWithAFullTemporaryFolder(const fs::path& temporary_folder, const std::string& path, int rows) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", temporary_folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return kNoNamespace;
    {
        std::ofstream fill(temporary_folder / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
        }
    }
    struct statvfs room {};
    if (::statvfs(temporary_folder.c_str(), &room) != 0 || room.f_bavail != 0) return kNoNamespace;
    ::setenv("TMPDIR", temporary_folder.c_str(), 1);
    const auto app = WorkbookOfRows(rows);
    return excel::Attempt([&] { app->ActiveWorkbook()->SaveAs(path, excel::xlOpenXMLWorkbook); }) ? 0 : 1;
}

// /tmp full while the log folder has room: the workbook holds every row (it once held none).
TEST(XlsxPackage, AFullTemporaryFolderLeavesTheWorkbookWhole) {
    const testsupport::TempFolder dir{"xlsx_package"};
    const fs::path temporary_folder = dir.Path("tmp");
    fs::create_directory(temporary_folder);
    const std::string path = dir.Path("log.xlsx");
    constexpr int kRows = 2000;
    const pid_t child = ::fork();
    if (child == 0) ::_exit(SaveWithAFullTemporaryFolder(temporary_folder, path, kRows));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "a full temporary folder needs a mount namespace (root)";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed";
    const Content content = ReadContent(path);
    EXPECT_EQ(content.rows, kRows);
    EXPECT_EQ(content.numbers, (kRows - 1) * kColumns);
}

// The disk of the file fills up while the library writes its temporary files there: their parts
// are cut short while the zip of them still fits. The save fails and leaves the path as it was;
// the write into a file of the caller's own tells the reason.
TEST(XlsxPackage, ADiskFullUnderTheLibrarysTemporaryFilesFailsTheSave) {
    const testsupport::TempFolder dir{"xlsx_package"};
    const std::string path = dir.Path("log.xlsx");
    std::ofstream(path) << "old";
    const auto app = WorkbookOfRows(2000);
    os::Status saved, written;
    {
        const testsupport::FileSizeLimit full(64 * 1024);
        saved = excel::Attempt([&] { app->ActiveWorkbook()->SaveAs(path, excel::xlOpenXMLWorkbook); });
        written = app->ActiveWorkbook()->WriteInto(dir.Path("own.xlsx"), excel::xlOpenXMLWorkbook);
    }
    EXPECT_EQ(saved.reason(), "the written workbook is not whole: xl/worksheets/sheet1.xml ends early");
    EXPECT_EQ(written.reason(), saved.reason());
    EXPECT_EQ(testsupport::ReadFile(path), "old");
    EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{"log.xlsx", "own.xlsx"}));
}

// A package damaged in one way each is refused, naming the damage; a whole one passes, however
// its parts are stored.
TEST(XlsxPackage, ADamagedPackageIsNotWhole) {
    const testsupport::TempFolder dir{"xlsx_package"};
    const std::string good = dir.Path("good.xlsx");
    WorkbookOfRows(3)->ActiveWorkbook()->SaveAs(good, excel::xlOpenXMLWorkbook);
    EXPECT_TRUE(excel::detail::CheckXlsxPackage(good, 3));
    EXPECT_EQ(excel::detail::CheckXlsxPackage(good, 4).reason(),
              "the written workbook is not whole: the sheet holds 3 of its 4 rows");

    const struct {
        const char* how;
        const char* part;
        const char* damage;  // empty: none
    } cases[] = {
        {"stored", "", ""},
        {"missing", "xl/styles.xml", "xl/styles.xml is missing"},
        {"empty", "docProps/app.xml", "docProps/app.xml is empty"},
        {"cut", "xl/workbook.xml", "xl/workbook.xml ends early"},
        {"cut", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml ends early"},
        {"last_row", "xl/worksheets/sheet1.xml", "the sheet holds 2 of its 3 rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.part);
        const std::string copy = dir.Path(std::string(c.how) + ".xlsx");
        testsupport::RunShell(std::string(DEBIAN_PYTHON) + " '" + BRIVANE_SOURCE_DIR +
                              "/tests/platform/spreadsheet/damage_xlsx.py' '" + good + "' '" + copy + "' " + c.how +
                              " '" + c.part + "'");
        ASSERT_TRUE(fs::exists(copy));
        const os::Status whole = excel::detail::CheckXlsxPackage(copy, 3);
        EXPECT_EQ(whole.reason(), *c.damage ? "the written workbook is not whole: " + std::string(c.damage) : "");
    }

    const std::string not_a_zip = dir.Path("not_a_zip.xlsx");
    std::ofstream(not_a_zip) << "PK\x03\x04 and nothing more";
    EXPECT_EQ(excel::detail::CheckXlsxPackage(not_a_zip, 3).reason(),
              "the written workbook is not whole: its zip directory does not read");
}

}  // namespace
