/*
 * Sets the window's status text while receiving, naming the log kind only when logging is on.
 */
#include "acquisition/form_view.h"

void FormView::ShowReceiving(log_format::Format log, bool logging) {
    if (logging && log == log_format::Format::Csv) {
        SetStatusText("通信中　ログ出力(csv)");
    } else if (logging && log_format::IsWorkbook(log)) {
        SetStatusText("通信中　ログ出力(Excel)");
    } else {
        SetStatusText("通信中");
    }
}
