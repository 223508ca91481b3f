/*
 * Takes one log row per tick into the writer's active buffer. Once that buffer's counter passes
 * its limit, the buffer is handed off to a file and the other buffer takes over. The LogSession
 * that Start resets carries the timing and file naming from tick to tick.
 */
#include "acquisition/log_sampling.h"

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "settings/elm327_info.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

int32_t ActiveBuffer(const Excel_OutputDB& writer) { return writer.Excel_DB_ArayyCh == 1 ? 1 : 2; }

}  // namespace

void LogSession::Start() { *this = LogSession{}; }

void SampleLogRow(LogSession& log, Excel_OutputDB& writer, ELM327_Info& device, const CAN_ReadDB& table) {
    writer.CollectDataOutput(log.FileName_Date, log.FileName_No);
    if (device.t_LogSave_Enable != 1) return;
    if (log.row_taken && mervic::qx_timeGetTime() - log.Log_LastTime < device.t_LogSampling) return;
    log.row_taken = true;
    log.Log_LastTime = mervic::qx_timeGetTime();
    writer.Excel_DataInput(log.Log_LastTime - log.Rx_StartTime, device.t_ViewCh, table);
    if (writer.Excel_DB_ArayyCounter <= writer.Excel_DB_ArayyCounter_MAX) return;
    writer.Excel_DB_ArayyCounter = 0;
    // ActiveBuffer is read before the toggle below, so the full buffer is handed off and later
    // rows go to the other one.
    writer.HandOffDataOutput(ActiveBuffer(writer), device, log.FileName_Date, log.FileName_No, log.FolderName);
    writer.Excel_DB_ArayyCh = writer.Excel_DB_ArayyCh == 1 ? 2 : 1;
}

void WriteLastLogFile(LogSession& log, Excel_OutputDB& writer, ELM327_Info& device) {
    if (device.t_LogSave_Enable == 1)
        writer.Excel_DataOutput(ActiveBuffer(writer), device, log.FileName_Date, log.FileName_No, log.FolderName);
}
