#pragma once
// A log writer at the start of a session on a fixed local time, with program and desktop folders
// of the test's own, telling a monitor window of the test's own; message boxes are recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/log_sampling.h"
#include "platform/spreadsheet/excel.h"
#include "settings/elm327_info.h"
#include "tests/acquisition/temp_folders.h"
#include "tests/support/fake_monitor.h"
#include "tests/support/seams.h"

namespace logtest {

class LogWriter : public ::testing::Test {
protected:
    LogWriter() {
        device.Application_title = "Brivane Ver1.13";
        device.Copy_light = "(C) Test";
        device.Homepage_URL = "https://example.invalid/";
        device.t_LogComment = "ＣＡＮログ";
        device.t_ViewCh = 4;
        device.t_LogSaveFormat = 2;
        device.t_LogSampling = 0;
        writer.window = &monitor;
        writer.Param_ALL_Clear();
        writer.str_bitrate = "500k bps";
        writer.hardware_information = "CANUSB 1234567 、V1.0";
        writer.csv_DB_Initialize(0, device);
        StartLog();
        log.Start();
    }
    // The session's writer, by the settings as they are now and the writer's spreadsheet instance.
    void StartLog() { writer.ChooseWriter(device); }
    void SetValues(std::initializer_list<double> values) {
        int16_t i = 0;
        for (double v : values) table.CAN11_Value(i++) = v;
    }
    void Output(int32_t buffer) {
        writer.Excel_DataOutput(buffer, device, log.FileName_Date, log.FileName_No, log.FolderName);
    }
    // Takes in what the writer thread of `from` hands back into `session` until `done` holds,
    // for 10 s at the most.
    static void CollectUntil(Excel_OutputDB& from, LogSession& session, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            from.CollectDataOutput(session.FileName_Date, session.FileName_No);
        }
    }
    std::string ProgramFile(const std::string& name) const { return folders.Program() + "/" + name; }
    // Workbook logs from now on, through a spreadsheet instance of the session's own.
    void LogWorkbooks() {
        device.t_LogSaveFormat = 1;
        device.ExcelInstallCheck = 1;
        device.ExcelInstallVersion = 16;
        session_excel = excel::CreateObject("Excel.Application");
        session_excel->DisplayAlerts = false;
        writer.objExcel = session_excel;
        StartLog();
    }

    testsupport::MessageBoxes boxes;
    TempFolders folders{"log_writer"};
    common::LocalTime now{2024, 1, 15, 13, 5, 9, 0};
    testsupport::LocalTimeSource clock{[this] { return now; }};
    ELM327_Info device{folders.Program()};
    testsupport::FakeMonitor monitor{4};
    CAN_ReadDB table;
    Excel_OutputDB writer;
    LogSession log;
    std::shared_ptr<excel::Application> session_excel;
};

}  // namespace logtest
