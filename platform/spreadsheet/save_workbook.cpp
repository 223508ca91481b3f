#include "platform/spreadsheet/save_workbook.h"

#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/xls_writer.h"
#include "platform/spreadsheet/xlsx_writer.h"
#include "platform/win/file_write.h"

namespace excel::detail {

void SaveWorkbook(const SheetData& sheet, const std::string& path, FileFormat format) {
    const std::string reason = win::WriteFileThroughTemporary(path, [&](const std::string& temporary) {
        try {
            if (format == FileFormat::Xlsx) {
                WriteXlsx(sheet, temporary);
            } else {
                WriteXls(sheet, temporary);
            }
        } catch (const Error& error) {
            return std::string(error.what());
        }
        return std::string();
    });
    if (!reason.empty()) throw Error(reason);
}

}  // namespace excel::detail
