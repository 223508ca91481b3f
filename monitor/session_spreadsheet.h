#pragma once
#include <memory>

class ELM327_Info;
namespace excel {
class Application;
}

// The spreadsheet instance that every monitor window's connect lends to the session's log.

// Spreadsheet logging applies when the spreadsheet application was found at start-up, logging
// is on and its format is the workbook.
bool SpreadsheetLoggingApplies(const ELM327_Info& device);

// A hidden, silent instance, or none when the application cannot be started (the session then
// logs CSV).
std::shared_ptr<excel::Application> StartSessionSpreadsheet();

// Gives the instance its interactive state back, quits it and lets it go; nothing without one.
void QuitSessionSpreadsheet(std::shared_ptr<excel::Application>& instance);
