#pragma once
#include <string>

class CAN_ReadDB;
class ELM327_Info;
class Excel_OutputDB;

// What an acquisition window keeps for the data log of its receive session, from one tick to the next.
struct LogSession {
    std::string FileName_Date;  // date text of the last log file
    std::string FileName_No;    // number text of the last log file
    std::string FolderName;     // the comment subfolder, or empty
    double Log_LastTime = 0;    // host time of the last log row
    double Rx_StartTime = 0;    // host time of the session's start; row times count from it
    bool row_taken = false;     // the session's first tick takes a row whatever the clock says

    // The state of a session that is starting.
    void Start();
};

// The log step of both acquisition ticks: when logging is on, one row of the first channels
// (t_ViewCh of them) once t_LogSampling ms have passed since the last row, always on the first
// tick of the session; a buffer holding 20,001 rows then goes to a new file, written away from the
// tick, and the other buffer takes over. A file written meanwhile is taken in: its failure is told.
void SampleLogRow(LogSession& log, Excel_OutputDB& writer, ELM327_Info& device, const CAN_ReadDB& table);

// The first tick after a session: when logging is on, the active buffer goes to a last file, once
// a file still being written is done.
void WriteLastLogFile(LogSession& log, Excel_OutputDB& writer, ELM327_Info& device);
