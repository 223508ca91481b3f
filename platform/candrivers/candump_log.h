#pragma once
// Reading frame logs in the candump format of can-utils:
//   (1436509052.249713) can0 123#11223344       standard frame (3 hex digits)
//   (1436509052.250001) can0 18FEF100#0102      extended frame (8 hex digits)
//   (1436509052.250100) can0 123#R              remote frame (optionally "#R4": its length)
// CAN FD lines ("##") are skipped, error frames (8 digits with bit 29 set) are marked as such.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/status.h"

namespace canbus {

struct LogFrame {
    uint64_t time_us = 0;  // after the log's first frame
    uint32_t id = 0;
    bool extended = false;
    bool remote = false;
    bool error = false;
    uint8_t length = 0;
    std::array<uint8_t, 8> data{};  // zero past the length
};

struct CandumpLine {
    enum Kind { Frame, Skipped, Malformed } kind = Skipped;
    uint64_t stamp_us = 0;  // the line's own time stamp
    LogFrame frame;
    const char* reason = "";  // for a malformed line
};

// One line of a log; blank lines, "#" comments and CAN FD frames are skipped.
CandumpLine ParseCandumpLine(std::string_view line);

struct CandumpLog {
    std::vector<LogFrame> frames;
    int malformed = 0;
    int first_malformed_line = 0;
    std::string first_malformed_reason;
};

// Reads a whole log into log. A line whose time stamp lies before the previous frame's counts as
// malformed. Fails when the file cannot be read.
os::Status ReadCandumpLog(const std::string& path, CandumpLog& log);

}  // namespace canbus
