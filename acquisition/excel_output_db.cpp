/*
 * Collects a session's log rows into two buffers and hands a buffer to a background write, so
 * filing can go on while a file is written. The writer chosen per session (CSV, workbook or none)
 * owns the buffers. HandOffDataOutput takes one, starts writing_ and marks it in flight.
 * FinishWrite collects the result, gives the buffer back and keeps the file numbering for Collect
 * to return to the caller. Any call that touches the buffer in flight first waits for its write
 * through Reclaim.
 */
#include "acquisition/excel_output_db.h"

#include "common/file_names.h"

#include <algorithm>
#include <utility>

#include "acquisition/can_read_db.h"
#include "acquisition/csv_log_layout.h"
#include "acquisition/csv_log_writer.h"
#include "acquisition/form_view.h"
#include "acquisition/log_files.h"
#include "acquisition/log_row_buffer.h"
#include "acquisition/workbook_log_writer.h"
#include "common/date_text.h"
#include "platform/os/diagnostics.h"
#include "platform/win/file_system.h"
#include "platform/win/local_time.h"
#include "settings/elm327_info.h"

namespace {

// A format without files (a log format code outside the named ones): no row is taken, and the
// files are named but none is written.
class NoLogFiles final : public acquisition::LogFileWriter {
public:
    std::string_view Extension() const override { return ""; }
    // Answering false keeps the row counter from being raised.
    bool AppendRow(int32_t, int32_t, double, std::span<const double>) override { return false; }
    // Take still answers a buffer, one whose write reports no error, so the handoff and collect
    // steps run as for the other formats.
    std::unique_ptr<acquisition::TakenLogBuffer> Take(int32_t) override { return std::make_unique<NoFile>(); }
    void TakeBack(std::unique_ptr<acquisition::TakenLogBuffer>) override {}
    void Empty(int32_t) override {}

private:
    class NoFile final : public acquisition::TakenLogBuffer {
    public:
        os::Status Write(acquisition::LogFile&, const acquisition::LogWrite&) override { return {}; }
    };
};

// Clamps to 0 up to kChannelCount; for example a count of -1 gives no values.
int ChannelsHeld(int32_t count) { return std::clamp<int32_t>(count, 0, CAN_ReadDB::kChannelCount); }

}  // namespace

// Starts with the no-file writer, so calls made before ChooseWriter still have a writer.
Excel_OutputDB::Excel_OutputDB() : writer_(std::make_unique<NoLogFiles>()) {}

Excel_OutputDB::~Excel_OutputDB() = default;

void Excel_OutputDB::Param_ALL_Clear() {
    // Waits for a running write so that its buffer is given back before both are emptied; the
    // numbering it leaves is discarded on the next line.
    FinishWrite(true);
    numbering_.reset();
    cleaned_folders_.clear();
    failed_write_shown_ = false;
    StartTime = 0;
    Excel_DB_ArayyCounter = 0;
    // The row limit is the row buffer's last row.
    Excel_DB_ArayyCounter_MAX = LogRowBuffer::kLastRow;
    Excel_DB_ArayyCh = 1;
    str_bitrate.clear();
    writer_->Empty(1);
    writer_->Empty(2);
}

void Excel_OutputDB::Excel_DataInput(double now_time, int32_t MAX_CH, const CAN_ReadDB& Rx_CANDATA) {
    // Buffer 1 while Excel_DB_ArayyCh is 1, otherwise 2; if that buffer is still being written,
    // this waits for the write before appending.
    Reclaim(Excel_DB_ArayyCh == 1 ? 1 : 2);
    // Only the first MAX_CH channel values, clamped, go into the row.
    const auto values = Rx_CANDATA.CAN11_Value.Elements().first(static_cast<size_t>(ChannelsHeld(MAX_CH)));
    // The counter rises only when the writer took the row.
    if (writer_->AppendRow(Excel_DB_ArayyCh, Excel_DB_ArayyCounter, now_time, values)) ++Excel_DB_ArayyCounter;
}

void Excel_OutputDB::csv_DB_Initialize(int32_t cmd_ch, const ELM327_Info& device) {
    // Command 0 prepares a whole session: it builds the headers and column titles, waits for a
    // running write and empties both buffers. Any other command empties only that buffer, after
    // reclaiming it.
    if (cmd_ch == 0) {
        csv_Header1 = acquisition::CsvHeader1(device.Application_title, device.Copy_light, device.Homepage_URL);
        // A negative t_ViewCh gives no channel columns.
        csv_Header2 = acquisition::CsvHeader2(str_bitrate, hardware_information, device.t_LogComment,
                                              std::max(device.t_ViewCh, 0));
        column_Title.assign(1, "経過時間 [ms]");
        for (int ch = 1; ch <= device.t_ViewCh; ++ch) column_Title.push_back("ch" + std::to_string(ch));
        FinishWrite(true);
        writer_->Empty(1);
        writer_->Empty(2);
    } else {
        Reclaim(cmd_ch);
        writer_->Empty(cmd_ch);
    }
}

void Excel_OutputDB::ChooseWriter(const ELM327_Info& device) {
    const log_format::SessionLog log = log_format::ForSession(device, objExcel != nullptr);
    format_ = log.format;
    // The running write ends before the old writer, which owns its buffers, is destroyed.
    FinishWrite(true);
    writer_.reset();  // the last session's buffers go before the next's are made
    if (log.format == log_format::Format::Csv) {
        writer_ = std::make_unique<acquisition::CsvLogWriter>();
    } else if (log_format::IsWorkbook(log.format)) {
        // The workbook writer gets the spreadsheet instance only when the session's log is
        // written; otherwise it gets null.
        writer_ = std::make_unique<acquisition::WorkbookLogWriter>(log.format, log.written ? objExcel : nullptr);
    } else {
        writer_ = std::make_unique<NoLogFiles>();
    }
}

void Excel_OutputDB::Excel_DataOutput(int32_t Output_ch, ELM327_Info& device, std::string& FileName_Date,
                                      std::string& FileName_No, const std::string& FolderName) {
    // Starts the write, then waits for it and hands back the numbering before returning.
    HandOffDataOutput(Output_ch, device, FileName_Date, FileName_No, FolderName);
    Collect(FileName_Date, FileName_No, true);
}

// The settings are read here, on the calling thread (the base folder's fallback writes its folder
// back into them); the thread gets copies. The numbering goes on from the write before, which has
// ended by then.
void Excel_OutputDB::HandOffDataOutput(int32_t Output_ch, ELM327_Info& device, std::string& FileName_Date,
                                       std::string& FileName_No, const std::string& FolderName) {
    // Also gives the last buffer back to the writer before Take below.
    Collect(FileName_Date, FileName_No, true);
    const common::LocalTime now = win::GetLocalTime();
    std::string folder = acquisition::LogBaseFolder(device.t_LogSaveFilePath_mode, device.t_LogSaveFilePath);
    // The comment subfolder is used only when it is enabled, named and already present; otherwise
    // files go to the base folder.
    if (device.t_LogSave_subFolder == 1 && !FolderName.empty() && win::FolderExists(win::BuildPath(folder, FolderName)))
        folder = win::BuildPath(folder, FolderName);
    acquisition::LogFileOrder order{
        .folder = folder,
        // Listing a folder takes long: once a session is enough to find what crashed writes left.
        .remove_stale_temporaries = cleaned_folders_.insert(folder).second,
        .date_text = common::FileDateText(now),
        .extension = std::string(writer_->Extension()),
        .file_date = FileName_Date,
        .file_no = FileName_No,
        .write = {.date_time = common::DateTimeText(now),
                  .device = {device.Application_title, device.Copy_light, device.Homepage_URL, device.t_LogComment},
                  .hardware_information = hardware_information,
                  .bitrate = str_bitrate,
                  .csv_header1 = csv_Header1,
                  .csv_header2 = csv_Header2,
                  .column_titles = column_Title},
        .buffer = writer_->Take(Output_ch),
    };
    // Only buffers 1 and 2 are marked in flight; any other number leaves nothing for Reclaim to
    // wait on.
    buffer_in_flight_ = Output_ch == 1 || Output_ch == 2 ? Output_ch : 0;
    writing_.Start(std::move(order));
}

void Excel_OutputDB::CollectDataOutput(std::string& FileName_Date, std::string& FileName_No) {
    // Does not wait: the numbering is taken only if the write has already ended, and otherwise the
    // strings keep their values.
    Collect(FileName_Date, FileName_No, false);
}

void Excel_OutputDB::Collect(std::string& FileName_Date, std::string& FileName_No, bool wait) {
    FinishWrite(wait);
    // With no finished write since the last collect, the caller's strings are left as they are.
    if (!numbering_) return;
    FileName_Date = std::move(numbering_->file_date);
    FileName_No = std::move(numbering_->file_no);
    numbering_.reset();
}

void Excel_OutputDB::FinishWrite(bool wait) {
    std::optional<acquisition::WrittenLogFile> written = writing_.Collect(wait);
    if (!written) return;
    // The buffer goes back to the writer whether or not the file was written.
    writer_->TakeBack(std::move(written->buffer));
    buffer_in_flight_ = 0;
    numbering_ = Numbering{std::move(written->file_date), std::move(written->file_no)};
    if (!written->written) ReportFailedWrite(written->path, written->written.reason());
}

void Excel_OutputDB::Reclaim(int32_t buffer) {
    // Waits only when the requested buffer is the one being written; the other buffer can be used
    // at once.
    if (buffer_in_flight_ != 0 && buffer == buffer_in_flight_) FinishWrite(true);
}

// A log that cannot be written costs that file only: one line on standard error, and the
// session's first failure is told to its window, so the person at the panel learns that the log
// is not being saved. The next buffer is tried again.
void Excel_OutputDB::ReportFailedWrite(const std::string& path, const std::string& reason) {
    os::Diagnose("cannot write the log file " + path + ": " + reason);
    if (failed_write_shown_) return;
    failed_write_shown_ = true;
    // With no window only the diagnostic line is written.
    if (window) window->TellLogNotSaved(path, reason);
}

void Excel_OutputDB::Get_SubFolder_Name(ELM327_Info& device, std::string& FolderName) {
    const std::string base = acquisition::LogBaseFolder(device.t_LogSaveFilePath_mode, device.t_LogSaveFilePath);
    // FolderName is passed in and then replaced by what CreateCommentSubFolder answers, built
    // under the same base folder the writes use.
    FolderName = acquisition::CreateCommentSubFolder(base, common::CommentFolderName(device.t_LogComment), FolderName);
}
