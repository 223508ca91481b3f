#pragma once
#include <cstdint>

#include "settings/settings_record.h"

class ELM327_Info;
namespace scope {
class Oscilloscope;
}

// The records of the three settings files, each field bound to the member it is saved from and
// loaded into: config.dat (common settings), ch_set.dat (the channel definitions) and os_conf.dat
// (oscilloscope settings, with the identity of the settings object).
namespace settings {

Layout ConfigLayout(ELM327_Info& d);
// Channels are loaded up to the highest index the file states (the file holds no more than 61),
// which is loaded into `highest` before the channel fields are copied; it is saved as 60.
Layout ChSetLayout(ELM327_Info& d, int32_t& highest);
Layout OsConfLayout(ELM327_Info& d, scope::Oscilloscope& o);

}  // namespace settings
