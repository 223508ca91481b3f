#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "acquisition/log_writer_thread.h"
#include "settings/log_format.h"

class CAN_ReadDB;
class ELM327_Info;
class FormView;
namespace acquisition {
class LogFileWriter;
}
namespace excel {
class Application;
}

// The data log of a receive session: rows of channel values collected in two alternating
// buffers, each written to a new spreadsheet workbook or CSV file when full, and once more
// when the session has ended. The session's format chooses the writer of its rows and files once,
// at its start; the writer holds the buffers. A file is written on a thread of its own, which owns
// the buffer it writes, while the other buffer fills; every write waits for the one before it, so
// the files are written and numbered in order.
class Excel_OutputDB {
public:
    Excel_OutputDB();
    ~Excel_OutputDB();
    Excel_OutputDB(const Excel_OutputDB&) = delete;
    Excel_OutputDB& operator=(const Excel_OutputDB&) = delete;

    int32_t Excel_DB_ArayyCounter = 0;          // rows in the active buffer
    int32_t Excel_DB_ArayyCounter_MAX = 20000;  // last row index of a buffer
    int32_t Excel_DB_ArayyCh = 1;               // active buffer: 1, any other value 2
    double StartTime = 0;
    std::string str_bitrate;                       // the session's bit-rate text
    std::string hardware_information;              // the session's device text
    std::shared_ptr<excel::Application> objExcel;  // the session's spreadsheet instance, lent by its window
    // The session's monitor window, told of the session's first log file that cannot be saved;
    // none: standard error alone tells.
    FormView* window = nullptr;

    // Counter 0, buffer 1 active, bit-rate text empty, both buffers emptied; the session's first
    // failed write will be told again, and the session's first file in a folder cleans it up.
    void Param_ALL_Clear();

    // Appends one row (the elapsed time, then the values of channels 0..MAX_CH-1) to the active
    // buffer; a format without files appends nothing.
    void Excel_DataInput(double now_time, int32_t MAX_CH, const CAN_ReadDB& Rx_CANDATA);

    // Writes buffer Output_ch (1 or 2) to a new log file and empties it, and returns once it is
    // written. FileName_Date and FileName_No carry the numbering from one file of the session to
    // the next.
    void Excel_DataOutput(int32_t Output_ch, ELM327_Info& device, std::string& FileName_Date, std::string& FileName_No,
                          const std::string& FolderName);
    // The same, with the file written away from the calling thread, which goes on at once: the
    // local time, the folder and the texts of the file are taken now, the rest is done by the
    // writer's thread. FileName_Date and FileName_No follow the file once the write is collected
    // (CollectDataOutput, or the next output, which waits for it).
    void HandOffDataOutput(int32_t Output_ch, ELM327_Info& device, std::string& FileName_Date, std::string& FileName_No,
                           const std::string& FolderName);
    // Takes in a handed-off write that has ended, without waiting for one that runs: its failure
    // is told now, on the calling thread, and FileName_Date and FileName_No follow its file.
    void CollectDataOutput(std::string& FileName_Date, std::string& FileName_No);

    // 0 builds the CSV headers and the column titles of this session and empties both buffers;
    // 1 and 2 empty that buffer; anything else does nothing.
    void csv_DB_Initialize(int32_t cmd_ch, const ELM327_Info& device);

    // Creates the comment subfolder of the session and stores its name into FolderName.
    void Get_SubFolder_Name(ELM327_Info& device, std::string& FolderName);

    // Chooses the writer of the session's rows and files, at its start: by what the session logs
    // (log_format::ForSession) with the spreadsheet instance lent to it (objExcel), which writes
    // its workbooks. Until the first choice no row is taken and no file written.
    void ChooseWriter(const ELM327_Info& device);
    // The format of the session's files, as chosen.
    log_format::Format SessionFormat() const { return format_; }

private:
    // The numbering that the next file goes on from.
    struct Numbering {
        std::string file_date, file_no;
    };

    // Takes in the write in flight once it has ended (with wait, waits for it): its buffer goes
    // back to the writer, its failure is told, and its numbering is kept for Collect.
    void FinishWrite(bool wait);
    // FinishWrite, and the numbering it kept into FileName_Date and FileName_No.
    void Collect(std::string& FileName_Date, std::string& FileName_No, bool wait);
    // Waits for the write in flight when it holds buffer (1 or 2).
    void Reclaim(int32_t buffer);
    void ReportFailedWrite(const std::string& path, const std::string& reason);

    std::string csv_Header1, csv_Header2;
    std::vector<std::string> column_Title;
    log_format::Format format_ = log_format::Format::None;
    std::unique_ptr<acquisition::LogFileWriter> writer_;
    bool failed_write_shown_ = false;
    std::set<std::string> cleaned_folders_;  // the session's folders whose clean-up has run
    int32_t buffer_in_flight_ = 0;           // the buffer that the write in flight holds; 0 none
    std::optional<Numbering> numbering_;
    // Last, so that it goes first: the destruction waits for a write in flight.
    acquisition::LogWriterThread writing_;
};
