/*
 * Starts a hidden, silent spreadsheet application for a session, and gives it back its interactive
 * state before quitting it.
 */
#include "monitor/session_spreadsheet.h"

#include "platform/spreadsheet/excel.h"

std::shared_ptr<excel::Application> StartSessionSpreadsheet() {
    std::shared_ptr<excel::Application> instance = excel::CreateObject("Excel.Application");
    if (!instance) return nullptr;
    instance->Visible = false;
    instance->ScreenUpdating = false;
    instance->Interactive = false;
    instance->DisplayAlerts = false;
    return instance;
}

void QuitSessionSpreadsheet(std::shared_ptr<excel::Application>& instance) {
    if (!instance) return;
    instance->ScreenUpdating = true;
    instance->Interactive = true;
    instance->DisplayAlerts = true;
    instance->Quit();
    // Resetting the caller's pointer makes a second call do nothing.
    instance.reset();
}
