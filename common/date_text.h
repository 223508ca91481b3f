#pragma once
#include <string>

namespace common {

// A local calendar time, as the system clock gives it.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// "yymmddhh": the date text of log and capture file names.
std::string FileDateText(const LocalTime& t);

// "yyyy/MM/dd H:mm:ss", and the date alone at exactly midnight.
std::string DateTimeText(const LocalTime& t);

}  // namespace common
