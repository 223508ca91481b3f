// The file a receive session writes by the stored log format codes: extension, what writes it,
// the format a workbook is saved in, and the status text, for every version and code that changes them.
#include <gtest/gtest.h>

#include <string>

#include "settings/elm327_info.h"
#include "settings/log_format.h"

namespace {

using log_format::Writer;

constexpr const char* kToWorkbook = "通信中　ログ出力(Excel)";
constexpr const char* kToCsv = "通信中　ログ出力(csv)";
constexpr const char* kReceiving = "通信中";

TEST(LogFormat, SessionFormatLogsCsvOnlyWhenAWorkbookHasNoInstance) {
    struct Case {
        int32_t stored, check;
        bool instance;
        int32_t session;
    } cases[] = {
        {1, 1, true, 1}, {1, 1, false, 2}, {1, 0, false, 1},  // no application: kept, and nothing is written
        {2, 1, true, 2}, {2, 0, false, 2}, {3, 1, false, 3}, {0, 1, false, 0},
    };
    ELM327_Info device("/nonexistent");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " check " << c.check << " instance " << c.instance);
        device.t_LogSaveFormat = c.stored;
        device.ExcelInstallCheck = c.check;
        EXPECT_EQ(log_format::SessionFormat(device, c.instance), c.session);
    }
}

TEST(LogFormat, SessionFileKindByVersionAndStoredCodes) {
    struct Case {
        int32_t format, version, excel_format, check, enable;
        Writer writer;
        const char* extension;
        int file_format;
        const char* status;
    } cases[] = {
        // Before version 12 a workbook is .xls, the application's own format, whatever the workbook format.
        {1, 11, 2, 1, 1, Writer::Workbook, ".xls", 56, kToWorkbook},
        {1, 0, 1, 1, 1, Writer::Workbook, ".xls", 56, kToWorkbook},
        {1, 11, 3, 1, 1, Writer::Workbook, ".xls", 56, kToWorkbook},
        {1, 12, 1, 1, 1, Writer::Workbook, ".xls", 56, kToWorkbook},
        {1, 16, 2, 1, 1, Writer::Workbook, ".xlsx", 51, kToWorkbook},
        // A workbook format code outside the two: no extension, closed unsaved.
        {1, 16, 3, 1, 1, Writer::Workbook, "", 0, kToWorkbook},
        {1, 16, 0, 1, 1, Writer::Workbook, "", 0, kToWorkbook},
        // Without the application the name is still made, but nothing writes the file.
        {1, 16, 2, 0, 1, Writer::None, ".xlsx", 51, kToWorkbook},
        {1, 16, 2, 1, 0, Writer::Workbook, ".xlsx", 51, kReceiving},
        {2, 16, 2, 1, 1, Writer::Csv, ".csv", 0, kToCsv},
        {2, 11, 1, 0, 1, Writer::Csv, ".csv", 0, kToCsv},
        {2, 16, 2, 1, 0, Writer::Csv, ".csv", 0, kReceiving},
        {3, 16, 2, 1, 1, Writer::None, "", 0, kReceiving},
        {0, 11, 1, 1, 1, Writer::None, "", 0, kReceiving},
    };
    ELM327_Info device("/nonexistent");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << c.format << " version " << c.version << " workbook format "
                                          << c.excel_format << " check " << c.check << " logging " << c.enable);
        device.ExcelInstallVersion = c.version;
        device.t_Excel_Format = c.excel_format;
        device.ExcelInstallCheck = c.check;
        device.t_LogSave_Enable = c.enable;
        const log_format::FileKind kind = log_format::SessionFileKind(c.format, device);
        EXPECT_EQ(kind.writer, c.writer);
        EXPECT_EQ(kind.extension, c.extension);
        EXPECT_EQ(kind.file_format, c.file_format);
        EXPECT_EQ(kind.status, c.status);
    }
}

}  // namespace
