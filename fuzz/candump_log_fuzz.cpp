// The candump frame-log reader: any file reads, every line over the bound is malformed, and every
// frame it keeps is a well-formed CAN frame in time order.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/scratch.h"
#include "platform/candrivers/candump_log.h"
#include "platform/candrivers/text_file.h"

using fuzzing::Require;

// Each run writes the input to a scratch file and reads it as a candump log; a read error or any
// broken property aborts through Require, so libFuzzer keeps that input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    canbus::CandumpLog log;
    const os::Status read = canbus::ReadCandumpLog(fuzzing::ScratchFile("frames.log", data, size), log);
    Require(read.ok(), "a readable file is not read: " + read.reason());
    // A first malformed line of 0 means that no line is malformed, so the count and the line
    // number must be zero together.
    Require((log.malformed == 0) == (log.first_malformed_line == 0), "the first malformed line is known");
    int over_long = 0;
    // Splits the raw bytes at each newline; the last line may have none, and then its length runs
    // to the end. For "ab\ncd", start goes 0, 3, 6 with lengths 2 and 2, and a trailing newline
    // adds no empty line.
    for (size_t start = 0; start < size;) {
        const auto* end = static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
        const size_t length = (end ? static_cast<size_t>(end - data) : size) - start;
        if (length > canbus::kMaxLineBytes) ++over_long;
        start += length + 1;
    }
    // The check is at least, not equal: lines within the bound can be malformed for other reasons.
    Require(log.malformed >= over_long, "every over-long line is malformed");
    uint64_t previous_us = 0;
    for (const canbus::LogFrame& frame : log.frames) {
        Require(frame.time_us >= previous_us, "frames in time order");
        previous_us = frame.time_us;
        Require(frame.length <= 8, "at most eight data bytes");
        Require(!(frame.extended && frame.error), "an error frame is no extended frame");
        Require(frame.id <= (frame.extended || frame.error ? 0x1FFFFFFFu : 0x7FFu), "identifier in range");
        // A remote frame carries no data, so all its bytes are zero; another frame's bytes are
        // zero only past its length.
        Require(frame.remote ? std::all_of(frame.data.begin(), frame.data.end(), [](uint8_t b) { return b == 0; })
                             : std::all_of(frame.data.begin() + frame.length, frame.data.end(),
                                           [](uint8_t b) { return b == 0; }),
                "no data past the length");
    }
    // Times count from the first frame kept, so that frame's time is 0.
    Require(log.frames.empty() || log.frames.front().time_us == 0, "time counts from the first frame");
    return 0;
}
