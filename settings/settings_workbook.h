#pragma once
#include <string>

#include "settings/elm327_info.h"

namespace excel {
class Worksheet;
}

// Writes the settings into the first sheet of a new workbook in the fixed layout that people
// edit by hand: the header with the product identity and the export time, the common settings
// in rows 7 to 15, then the channels 1 to 50 in blocks of two rows from row 28 on, five rows
// apart.
void WriteSettingsSheet(excel::Worksheet& sheet, const ELM327_Info& device, const std::string& exportTime);
