#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/log_row_buffer.h"
#include "acquisition/string_builder.h"
#include "platform/spreadsheet/cell_array.h"

class CAN_ReadDB;
class ELM327_Info;
namespace acquisition {
class LogFile;
}
namespace excel {
class Application;
}
namespace log_format {
struct FileKind;
}

// The data log of a receive session: rows of channel values collected in two alternating
// buffers, each written to a new spreadsheet workbook or CSV file when full, and once more
// when the session has ended.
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

    // Counter 0, buffer 1 active, bit-rate text empty, both row buffers blanked; the session's
    // first failed write will be shown again.
    void Param_ALL_Clear();
    // Empties cells (0..Arayy1_MAX, 0..Arayy2_MAX) of a row buffer.
    static void Arayy_ALL_Clear_zero_string(int32_t Arayy1_MAX, int32_t Arayy2_MAX, LogRowBuffer& Arayy);

    // The cells of the two row buffers: read as text, written as a value or nothing.
    std::string Time_ID_DLC_Data1(int16_t row, int16_t column) const;
    void Time_ID_DLC_Data1(int16_t row, int16_t column, std::optional<double> value);
    std::string Time_ID_DLC_Data2(int16_t row, int16_t column) const;
    void Time_ID_DLC_Data2(int16_t row, int16_t column, std::optional<double> value);

    // Appends one row (the elapsed time, then the values of channels 0..MAX_CH-1) to the active
    // buffer: the workbook format to the row buffer, CSV to the CSV builder; any other format
    // appends nothing.
    void Excel_DataInput(int32_t t_LogSaveFormat, double now_time, int32_t MAX_CH, const CAN_ReadDB& Rx_CANDATA);

    // Writes buffer Output_ch (1 or 2) to a new log file and empties it. FileName_Date and
    // FileName_No carry the numbering from one file of the session to the next.
    void Excel_DataOutput(int32_t Output_ch, ELM327_Info& device, std::string& FileName_Date, std::string& FileName_No,
                          const std::string& FolderName);

    // 0 builds the CSV headers and the column titles of this session and empties both builders;
    // 1 and 2 empty that builder; anything else does nothing.
    void csv_DB_Initialize(int32_t cmd_ch, const ELM327_Info& device);

    // Creates the comment subfolder of the session and stores its name into FolderName.
    void Get_SubFolder_Name(ELM327_Info& device, std::string& FolderName);

    // The format the session logs in: the stored one, except that spreadsheet logging without a
    // spreadsheet instance to write through logs CSV.
    int32_t SessionLogFormat(const ELM327_Info& device) const;

private:
    LogRowBuffer& Buffer(int32_t ch) { return ch == 1 ? *buffer1_ : *buffer2_; }
    StringBuilder& Builder(int32_t ch);
    void ReportFailedWrite(const std::string& path, const std::string& reason);
    void WriteCsv(int32_t Output_ch, const ELM327_Info& device, acquisition::LogFile& file,
                  const std::string& date_time);
    int SessionChannels() const;  // the channel count of the session's column titles
    excel::ValueArray BufferValues(int32_t ch) const;
    void WriteWorkbook(int32_t Output_ch, const ELM327_Info& device, const log_format::FileKind& kind,
                       acquisition::LogFile& file, const std::string& date_time);

    std::unique_ptr<LogRowBuffer> buffer1_, buffer2_;
    std::unique_ptr<StringBuilder> csv_Builder1, csv_Builder2;
    std::string csv_Header1, csv_Header2;
    std::vector<std::string> column_Title;
    bool failed_write_shown_ = false;
};
