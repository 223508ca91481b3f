// The stored log format codes decoded, what a receive session logs by them, and what the
// settings offer and start for it, for every code, version and spreadsheet state that changes them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "settings/elm327_info.h"
#include "settings/log_format.h"

namespace log_format {
void PrintTo(Format format, std::ostream* out) { *out << static_cast<int>(format); }
}  // namespace log_format

namespace {

using log_format::Format;

TEST(LogFormat, StoredCodesByVersion) {
    struct Case {
        int32_t format, version, excel_format;
        Format stored;
    } cases[] = {
        // Before version 12 a workbook is .xls, the application's own format, whatever the workbook format.
        {1, 11, 2, Format::Xls},
        {1, 0, 1, Format::Xls},
        {1, 11, 3, Format::Xls},
        {1, 12, 1, Format::Xls},
        {1, 12, 2, Format::Xlsx},
        {1, 16, 2, Format::Xlsx},
        // A workbook format code outside the two: a workbook closed unsaved.
        {1, 16, 3, Format::UnsavedWorkbook},
        {1, 12, 0, Format::UnsavedWorkbook},
        {2, 16, 2, Format::Csv},
        {2, 11, 3, Format::Csv},
        {3, 16, 2, Format::None},
        {0, 11, 1, Format::None},
        {-1, 16, 1, Format::None},
    };
    ELM327_Info device("/nonexistent");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "format " << c.format << " version " << c.version << " workbook format " << c.excel_format);
        device.t_LogSaveFormat = c.format;
        device.ExcelInstallVersion = c.version;
        device.t_Excel_Format = c.excel_format;
        EXPECT_EQ(log_format::StoredFormat(device), c.stored);
    }
}

// A workbook needs the spreadsheet application: a session without an instance to write through
// logs CSV, and without the application nothing writes its files.
TEST(LogFormat, ForSessionWritesAWorkbookOnlyThroughAnInstance) {
    struct Case {
        int32_t stored, check;
        bool instance;
        Format format;
        bool written;
    } cases[] = {
        {1, 1, true, Format::Xlsx, true},  {1, 1, false, Format::Csv, true},   {1, 0, false, Format::Xlsx, false},
        {1, 0, true, Format::Xlsx, false}, {2, 1, true, Format::Csv, true},    {2, 0, false, Format::Csv, true},
        {3, 1, true, Format::None, false}, {0, 1, false, Format::None, false},
    };
    ELM327_Info device("/nonexistent");
    device.ExcelInstallVersion = 16;
    device.t_Excel_Format = log_format::kXlsx;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " check " << c.check << " instance " << c.instance);
        device.t_LogSaveFormat = c.stored;
        device.ExcelInstallCheck = c.check;
        const log_format::SessionLog log = log_format::ForSession(device, c.instance);
        EXPECT_EQ(log.format, c.format);
        EXPECT_EQ(log.written, c.written);
    }
}

// The settings dialog offers CSV wherever the application is missing, and a session starts an
// instance only for a workbook log with the application found.
TEST(LogFormat, OfferAndInstanceFollowTheApplication) {
    struct Case {
        int32_t stored, check, enable;
        std::optional<int32_t> offered;
        bool instance;
    } cases[] = {
        {1, 1, 1, 1, true},  {1, 1, 0, 1, false}, {1, 0, 1, 2, false},  {2, 1, 1, 2, false},
        {2, 0, 1, 2, false}, {3, 0, 1, 2, false}, {3, 1, 1, {}, false}, {1, 2, 1, {}, false},
    };
    ELM327_Info device("/nonexistent");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " check " << c.check << " logging " << c.enable);
        device.t_LogSaveFormat = c.stored;
        device.ExcelInstallCheck = c.check;
        device.t_LogSave_Enable = c.enable;
        EXPECT_EQ(log_format::OfferedLogSaveFormat(device), c.offered);
        EXPECT_EQ(log_format::SessionWantsSpreadsheet(device), c.instance);
    }
}

}  // namespace
