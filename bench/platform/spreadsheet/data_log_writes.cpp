/*
 * Builds the data log through the spreadsheet layer from one shared buffer of texts, saves it in a
 * chosen format, and writes the same cells straight through libxlsxwriter as a reference. Buffer
 * makes the texts on its first call and keeps them, so calling MakeDataLogBuffer before timing
 * keeps that cost out of every measured write. ColdMemory sets the allocator state that each write
 * is expected to start from.
 */
#include "bench/platform/spreadsheet/data_log_writes.h"

#include <malloc.h>

#include <xlsxwriter.h>

#include "tests/platform/spreadsheet/data_log_fixture.h"

namespace {

const excel::TextArray& Buffer() {
    // A function-local static, built on the first call only and kept for the program's life, so
    // BuildDataLog always reads the same texts.
    static const excel::TextArray buffer = LogBuffer();
    return buffer;
}

}  // namespace

void MakeDataLogBuffer() { Buffer(); }

void ColdMemory() {
    // With this threshold, blocks of 128 KiB or more are mapped fresh from the system and unmapped
    // on free; malloc_trim(0) then hands freed heap pages back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    malloc_trim(0);
}

std::shared_ptr<excel::Application> BuildDataLog() {
    auto app = excel::CreateObject("Excel.Application");
    app->DisplayAlerts = false;
    app->Workbooks().Add();
    WriteDataLog(*app->ActiveSheet(), Buffer());
    return app;
}

void SaveDataLog(const std::string& path, int format) {
    auto app = BuildDataLog();
    app->ActiveWorkbook()->SaveAs(path, format);
    app->ActiveWorkbook()->Close();
}

bool WritePlainXlsx(const std::string& path) {
    lxw_workbook_options options{};
    // In constant-memory mode the library flushes each row when the next begins, which is why the
    // cells below are written strictly row by row.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* body = workbook_add_format(book);
    format_set_font_size(body, 10);
    lxw_format* small = workbook_add_format(book);
    format_set_font_size(small, 8);
    lxw_format* nine = workbook_add_format(book);
    format_set_font_size(nine, 9);
    lxw_format* right = workbook_add_format(book);
    format_set_font_size(right, 10);
    format_set_align(right, LXW_ALIGN_RIGHT);
    lxw_format* title = workbook_add_format(book);
    format_set_font_size(title, 9);
    format_set_pattern(title, LXW_PATTERN_SOLID);
    format_set_bg_color(title, 0xFFFF99);
    format_set_border(title, LXW_BORDER_THIN);
    worksheet_set_column(sheet, 0, 0, 11, body);
    worksheet_set_column(sheet, 1, 50, 5, body);
    // Columns past the log keep the default width but still carry the body format.
    worksheet_set_column(sheet, 51, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, body);
    worksheet_write_string(sheet, 0, 0, "Brivane Ver1.13", body);
    worksheet_write_string(sheet, 0, 3, "http://www.example.invalid/", small);
    worksheet_merge_range(sheet, 0, 7, 0, 10, "2024/01/15 13:05:09", right);
    worksheet_write_string(sheet, 1, 0, "Copyright (C) 2024", small);
    worksheet_write_string(sheet, 1, 10, "bit rate：500k", right);
    worksheet_write_string(sheet, 2, 0, "CANUSB A1B2C3D Ver 1.0", nine);
    worksheet_write_string(sheet, 3, 0, "走行試験 ｜ 1", body);
    // Row indices count from 0: the header block fills rows 0 to 3, row 4 stays empty, row 5 is
    // the title row and the values start at row 6.
    for (lxw_col_t c = 0; c < kLogColumns; ++c) {
        worksheet_write_string(sheet, 5, c, c == 0 ? "経過時間 [ms]" : ("ch" + std::to_string(c)).c_str(), title);
    }
    for (int r = 0; r < kLogRows; ++r) {
        for (int c = 0; c < kLogColumns; ++c) {
            worksheet_write_number(sheet, static_cast<lxw_row_t>(6 + r), static_cast<lxw_col_t>(c), LogValue(r, c),
                                   body);
        }
    }
    // The filter spans the title row and every value row: with 20,001 rows that is rows 5 to
    // 20,006.
    worksheet_autofilter(sheet, 5, 0, 5 + kLogRows, kLogColumns - 1);
    // The package is assembled and written at close, so close's status alone decides the answer.
    return workbook_close(book) == LXW_NO_ERROR;
}
