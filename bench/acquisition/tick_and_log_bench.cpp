// One decode-and-refresh tick over 50 bound channels, appending a log row, writing one full log
// buffer (20,001 rows of 50 channels) as CSV, .xlsx and .xls beside the spreadsheet layer's own
// save and libxlsxwriter alone, and the tick that takes the last row of a buffer and so hands it
// over to be written on a thread of its own: the time the panels stand still then.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/form_bg.h"
#include "acquisition/frame_filing.h"
#include "bench/alternating_pairs.h"
#include "bench/clocks.h"
#include "bench/companion_library.h"
#include "bench/platform/spreadsheet/data_log_writes.h"
#include "platform/spreadsheet/excel.h"
#include "settings/elm327_info.h"
#include "settings/log_format.h"
#include "tests/platform/spreadsheet/data_log_fixture.h"
#include "tests/support/fake_monitor.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kChannels = 50;

// 50 shown channels, each a 16-bit field of a frame of its own, with statistics.
void DefineChannels(ELM327_Info& device) {
    device.t_ViewCh = kChannels;
    for (int16_t i = 0; i < kChannels; ++i) {
        device.ch_CanID(i) = 0x100 + i;
        device.ch_Enable(i) = 1;
        device.ch_analysis(i) = 1;
        device.ch_StartByte(i) = 1;
        device.ch_StartBit(i) = 1;
        device.ch_DataLength(i) = 16;
        device.ch_multiply(i) = 0.1;
        device.ch_addition(i) = -40;
    }
}

// Arg 0: no new frame since the last tick (decode only, lamps black); 1: a new frame for every
// channel (values, statistics, lamps); 2: as 1, with a log row on every tick.
void BM_TickOver50Channels(benchmark::State& state) {
    LoadCompanionLibrary();
    ELM327_Info device{"/opt/brivane"};
    DefineChannels(device);
    device.t_LogSave_Enable = state.range(0) == 2 ? 1 : 0;
    device.t_LogSaveFormat = log_format::kCsv;
    device.t_LogSampling = 0;
    testsupport::FakeMonitor panel{kChannels, testsupport::FakeMonitor::Keep::Nothing};
    panel.device = &device;
    panel.RxFlag = 1;
    FormBG bg;
    bg.device = &device;
    bg.obj_Form = &panel;
    CAN_ReadDB& table = bg.Rx_CANDATA();
    TimeUnwrap unwrap(60000);
    for (int i = 0; i < kChannels; ++i) {
        ReceivedFrame frame{0x100 + i, 0, 8, {0x12, static_cast<uint8_t>(i)}, 1.0 * i};
        FileFrame(table, device, unwrap, frame, 0);
    }
    bg.Excel_DB().csv_DB_Initialize(0, device);
    bg.Excel_DB().ChooseWriter(device);
    double time = 1000;
    for (auto _ : state) {
        if (state.range(0) > 0) {
            time += 30;
            for (int16_t slot = 0; slot < kChannels; ++slot) table.CAN29_ReceivedTime(slot) = time;
        }
        if (bg.Excel_DB().Excel_DB_ArayyCounter >= 20000) {
            state.PauseTiming();
            bg.Excel_DB().Excel_DB_ArayyCounter = 0;
            bg.Excel_DB().csv_DB_Initialize(1, device);
            state.ResumeTiming();
        }
        bg.TimerBackView.setEnabled(true);
        bg.RunPendingTick();
    }
    bg.TimerBackView.setEnabled(false);
}
BENCHMARK(BM_TickOver50Channels)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

struct FullBuffer {
    FullBuffer() {
        LoadCompanionLibrary();
        DefineChannels(device);
        device.t_LogSaveFilePath_mode = 2;
        device.t_LogSaveFilePath = folder;
        device.ExcelInstallCheck = 1;
        device.ExcelInstallVersion = 16;
        for (int16_t i = 0; i < kChannels; ++i) table.CAN11_Value(i) = -40 + 0.1 * (i * 997 % 6553);
        writer.Param_ALL_Clear();
        writer.csv_DB_Initialize(0, device);
    }
    // Arg: 2 CSV, 1 .xls, 3 .xlsx (spreadsheet format with t_Excel_Format 2). A workbook log is
    // written through a spreadsheet instance of its own.
    void StartLog(Excel_OutputDB& to, int64_t arg) {
        device.t_LogSaveFormat = arg == 2 ? log_format::kCsv : log_format::kWorkbook;
        device.t_Excel_Format = arg == 3 ? log_format::kXlsx : log_format::kXls;
        if (device.t_LogSaveFormat == log_format::kWorkbook) {
            to.objExcel = excel::CreateObject("Excel.Application");
            to.objExcel->DisplayAlerts = false;
        }
        to.ChooseWriter(device);
    }
    // Rows of the spreadsheet benchmarks' data log, so that the writes compare with those.
    void AppendRows(Excel_OutputDB& to, int rows) {
        for (int row = 0; row < rows; ++row) {
            for (int16_t i = 0; i < kChannels; ++i) table.CAN11_Value(i) = LogValue(row, i + 1);
            to.Excel_DataInput(LogValue(row, 0), kChannels, table);
        }
    }
    void Fill() {
        writer.Excel_DB_ArayyCounter = 0;
        AppendRows(writer, kLogRows);
    }
    void Write() { writer.Excel_DataOutput(1, device, file_date, file_no, ""); }

    const testsupport::TempFolder own_folder{"log_bench"};
    const std::string folder = own_folder.Path();
    ELM327_Info device{folder};
    CAN_ReadDB table;
    Excel_OutputDB writer;
    std::string file_date, file_no;
    testsupport::LocalTimeSource clock = testsupport::FixedLocalTime({2024, 1, 15, 13, 5, 9, 0});
};

// Arg as for the writes below: 1 a workbook, 2 CSV.
void BM_AppendLogRow(benchmark::State& state) {
    FullBuffer b;
    b.StartLog(b.writer, state.range(0));
    for (auto _ : state) {
        if (b.writer.Excel_DB_ArayyCounter > 20000) {
            state.PauseTiming();
            b.writer.Excel_DB_ArayyCounter = 0;
            b.writer.csv_DB_Initialize(1, b.device);
            state.ResumeTiming();
        }
        b.writer.Excel_DataInput(1234.0, kChannels, b.table);
    }
}
BENCHMARK(BM_AppendLogRow)->Arg(1)->Arg(2);

// Arg: 2 CSV, 1 .xls, 3 .xlsx. Each write starts from a full buffer (filled untimed) and from
// cold memory, as in the spreadsheet benchmarks. A workbook write alternates with its reference,
// the same cells written from cold memory by the spreadsheet layer's own build and save (.xls) or
// by libxlsxwriter alone (.xlsx): the counters give the reference's wall time and the median of
// the ratios over these pairs.
void BM_WriteFullBuffer(benchmark::State& state) {
    FullBuffer b;
    b.StartLog(b.writer, state.range(0));
    const auto write = [&] {
        b.Fill();
        ColdMemory();
        const double seconds = Timed(CLOCK_MONOTONIC, [&] { b.Write(); });
        std::filesystem::remove_all(b.folder);
        std::filesystem::create_directories(b.folder);
        return seconds;
    };
    const testsupport::TempFolder reference_folder("log_bench_reference");
    const bool xlsx = state.range(0) == 3;
    const std::string reference_path = reference_folder.Path(xlsx ? "plain.xlsx" : "layer.xls");
    MakeDataLogBuffer();
    const auto reference = [&] {
        ColdMemory();
        bool written = true;
        const double seconds = Timed(CLOCK_MONOTONIC, [&] {
            if (xlsx)
                written = WritePlainXlsx(reference_path);
            else
                SaveDataLog(reference_path, excel::xlExcel8);
        });
        if (!written) state.SkipWithError("libxlsxwriter failed");
        return seconds;
    };
    AlternatingPairs pairs;
    for (auto _ : state) state.SetIterationTime(state.range(0) == 2 ? write() : pairs.Measure(write, reference));
    if (state.range(0) == 2) return;
    state.counters["reference_ms"] = 1e3 * pairs.ReferenceSeconds();
    state.counters["time_ratio_to_reference"] = pairs.MedianRatio();
}
BENCHMARK(BM_WriteFullBuffer)->Arg(2)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

// Arg as above. Each iteration fills the active buffer up to its last row untimed; the timed tick
// decodes, refreshes the panel, takes that row and hands the buffer over to be written to a new
// file, which the next iteration waits for untimed.
void BM_TickHandingOverFullBuffer(benchmark::State& state) {
    FullBuffer b;
    b.device.t_LogSave_Enable = 1;
    b.device.t_LogSampling = 0;
    testsupport::FakeMonitor panel{kChannels, testsupport::FakeMonitor::Keep::Nothing};
    panel.device = &b.device;
    panel.RxFlag = 1;
    FormBG bg;
    bg.device = &b.device;
    bg.obj_Form = &panel;
    Excel_OutputDB& writer = bg.Excel_DB();
    writer.Param_ALL_Clear();
    writer.csv_DB_Initialize(0, b.device);
    b.StartLog(writer, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        writer.Param_ALL_Clear();  // once the last iteration's file is written
        std::filesystem::remove_all(b.folder);
        std::filesystem::create_directories(b.folder);
        b.AppendRows(writer, kLogRows - 1);
        state.ResumeTiming();
        bg.TimerBackView.setEnabled(true);
        bg.RunPendingTick();
        if (writer.Excel_DB_ArayyCounter != 0) state.SkipWithError("the tick did not hand the buffer over");
    }
    bg.TimerBackView.setEnabled(false);
    writer.Param_ALL_Clear();
}
BENCHMARK(BM_TickHandingOverFullBuffer)
    ->Arg(2)
    ->Arg(3)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
