// Writing one full data log (20,001 rows of 51 values under the header block) through the
// spreadsheet server: the buffer's assignment alone, and with SaveAs in each format; and the
// memory the sheet holds once the buffer is in. A log is written every few minutes, so every
// iteration starts from memory handed back to the system, as a real write does. Beside them, the
// same cells written by libxlsxwriter alone, and (where Debian's python3-xlwt is installed) by
// xlwt, as references.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/platform/spreadsheet/data_log_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

const excel::TextArray& Buffer() {
    static const excel::TextArray buffer = LogBuffer();
    return buffer;
}

// Large blocks always come fresh from the system and go back when freed.
void ColdMemory(benchmark::State& state) {
    state.PauseTiming();
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    malloc_trim(0);
    state.ResumeTiming();
}

std::shared_ptr<excel::Application> BuildLog() {
    auto app = excel::CreateObject("Excel.Application");
    app->DisplayAlerts = false;
    app->Workbooks().Add();
    WriteDataLog(*app->ActiveSheet(), Buffer());
    return app;
}

void AssignBuffer(benchmark::State& state) {
    Buffer();
    size_t held = 0;
    for (auto _ : state) {
        ColdMemory(state);
        const size_t before = mallinfo2().uordblks;
        auto app = BuildLog();
        held = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(app);
    }
    state.counters["sheet_MB"] = static_cast<double>(held) / 1e6;
    state.counters["bytes_per_cell"] = static_cast<double>(held) / (kLogRows * kLogColumns);
}

void Save(benchmark::State& state, int format, const char* extension) {
    Buffer();
    const testsupport::TempFolder folder("bench_log");
    const std::string path = folder.Path(std::string("log") + extension);
    for (auto _ : state) {
        ColdMemory(state);
        auto app = BuildLog();
        app->ActiveWorkbook()->SaveAs(path, format);
        app->ActiveWorkbook()->Close();
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void SaveXls(benchmark::State& state) { Save(state, excel::xlExcel8, ".xls"); }
void SaveXlsx(benchmark::State& state) { Save(state, excel::xlOpenXMLWorkbook, ".xlsx"); }

// The log's cells straight from their values through libxlsxwriter, as our .xlsx writer drives it:
// row by row, every cell with a format, the same header block, widths and filter.
void PlainLibxlsxwriter(benchmark::State& state) {
    const testsupport::TempFolder folder("bench_plain");
    const std::string path = folder.Path("plain.xlsx");
    for (auto _ : state) {
        ColdMemory(state);
        lxw_workbook_options options{};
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
        worksheet_set_column(sheet, 51, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, body);
        worksheet_write_string(sheet, 0, 0, "Brivane Ver1.13", body);
        worksheet_write_string(sheet, 0, 3, "http://www.example.invalid/", small);
        worksheet_merge_range(sheet, 0, 7, 0, 10, "2024/01/15 13:05:09", right);
        worksheet_write_string(sheet, 1, 0, "Copyright (C) 2024", small);
        worksheet_write_string(sheet, 1, 10, "bit rate：500k", right);
        worksheet_write_string(sheet, 2, 0, "CANUSB A1B2C3D Ver 1.0", nine);
        worksheet_write_string(sheet, 3, 0, "走行試験 ｜ 1", body);
        for (lxw_col_t c = 0; c < kLogColumns; ++c) {
            worksheet_write_string(sheet, 5, c, c == 0 ? "経過時間 [ms]" : ("ch" + std::to_string(c)).c_str(), title);
        }
        for (int r = 0; r < kLogRows; ++r) {
            for (int c = 0; c < kLogColumns; ++c) {
                worksheet_write_number(sheet, static_cast<lxw_row_t>(6 + r), static_cast<lxw_col_t>(c), LogValue(r, c),
                                       body);
            }
        }
        worksheet_autofilter(sheet, 5, 0, 5 + kLogRows, kLogColumns - 1);
        if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// The same cells as SaveXls, written by xlwt in Debian's Python from the file our writer made
// (read with xlrd, not timed): the time of xlwt's build and save, and its file's size.
void XlwtReference(benchmark::State& state) {
    const testsupport::TempFolder folder("bench_xlwt");
    const std::string ours = folder.Path("ours.xls");
    const std::string theirs = folder.Path("xlwt.xls");
    {
        auto app = BuildLog();
        app->ActiveWorkbook()->SaveAs(ours, excel::xlExcel8);
        app->ActiveWorkbook()->Close();
    }
    const std::string command =
        std::string(DEBIAN_PYTHON " " BRIVANE_SOURCE_DIR "/bench/platform/spreadsheet/xlwt_reference.py '") + ours +
        "' '" + theirs + "'";
    double seconds = 0;
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        const int read = pipe ? std::fscanf(pipe, "%lf", &seconds) : 0;
        const int status = pipe ? pclose(pipe) : -1;
        if (read != 1 || status != 0) {
            state.SkipWithError("xlwt is not installed (Debian package python3-xlwt)");
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (std::filesystem::exists(theirs)) {
        state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(theirs)) / 1e6;
        state.counters["ours_MB"] = static_cast<double>(std::filesystem::file_size(ours)) / 1e6;
    }
}

BENCHMARK(AssignBuffer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(SaveXls)->Unit(benchmark::kMillisecond)->UseRealTime();
// A few runs each, as one run of a second or more on a busy machine says little.
BENCHMARK(SaveXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PlainLibxlsxwriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(XlwtReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
