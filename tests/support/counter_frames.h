#pragma once
// Frames that carry a millisecond counter, so that each value tells when its frame came, and the
// rows of a CSV data log that sampled them: how old a row's value was at the row's time.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A candump log: a frame 0x100 every millisecond whose first two data bytes count the
// milliseconds since the first frame; after each, `passed_over` remote frames, which the CANUSB
// and Kvaser sessions read and pass over.
inline std::string CounterFrames(int milliseconds, int passed_over) {
    std::string text;
    char time[32], data[32];
    for (int ms = 0; ms < milliseconds; ++ms) {
        std::snprintf(time, sizeof time, "(%d.%03d) can0 ", 1 + ms / 1000, ms % 1000);
        std::snprintf(data, sizeof data, "100#%04X\n", ms);
        text += std::string(time) + data;
        for (int i = 0; i < passed_over; ++i) text += std::string(time) + "7FF#R\n";
    }
    return text;
}

struct CsvLogRow {
    double time_ms = 0;
    double channel1 = 0;
};

// The data rows of a CSV log's bytes, "time , ch1 , ch2 ..." after the column titles: each row's
// time and first channel's value.
inline std::vector<CsvLogRow> CsvLogRows(const std::string& log) {
    std::vector<CsvLogRow> rows;
    const char* const end = log.data() + log.size();
    for (size_t line = log.find("[ms] ,ch1"); (line = log.find('\n', line)) != std::string::npos;) {
        CsvLogRow row;
        const auto time = std::from_chars(log.data() + ++line, end, row.time_ms);
        if (time.ec != std::errc() || std::string_view(time.ptr, end - time.ptr).substr(0, 3) != " , ") break;
        if (std::from_chars(time.ptr + 3, end, row.channel1).ec != std::errc()) break;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace testsupport
