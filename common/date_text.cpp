/*
 * Formats a LocalTime with snprintf into fixed buffers, giving the short file-name date and the
 * displayed date and time.
 */
#include "common/date_text.h"

#include <cstdio>

namespace common {

std::string FileDateText(const LocalTime& t) {
    char buf[16];
    // year % 100 keeps only the last two digits of the year.
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d", t.year % 100, t.month, t.day, t.hour);
    return buf;
}

std::string DateTimeText(const LocalTime& t) {
    char buf[40];
    if (t.hour == 0 && t.minute == 0 && t.second == 0) {
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.year, t.month, t.day);
    } else {
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
    }
    return buf;
}

}  // namespace common
