#pragma once
#include <string>

#include "settings/elm327_info.h"

// Exports the common settings and the channels 1 to 50 into a new workbook named fileTitle in
// folder (the program folder when that folder does not exist), through a spreadsheet
// application instance of its own, and tells the user how it went. Nothing happens when no
// spreadsheet application was found at start-up. A failure leaves nothing behind: the
// workbook is dropped unsaved and the instance quits.
void Export_Setting_xls(const ELM327_Info& device, const std::string& fileTitle, const std::string& folder);
