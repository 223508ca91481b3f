/*
 * Turns one device section into a DeviceCommon. Each entry is offered first to the shared keys,
 * then to the vendor's callback, and is otherwise reported as unknown. Every problem is reported,
 * and any one of them drops the device. Only after all keys pass is the named candump log read,
 * its loop period computed and the frames the vendor cannot deliver removed. The result is shared
 * as a read-only FrameSource.
 */
#include "platform/candrivers/device_section.h"

#include <algorithm>
#include <charconv>

#include "platform/candrivers/call_log.h"

namespace canbus {
namespace {

// Collected while the entries are read and applied to the FrameSource only once the whole section
// is accepted; by default replay is realtime and does not loop.
struct SourceSettings {
    std::string log;
    int log_line = 0;
    bool realtime = true;
    bool loop = false;
    uint64_t clock = 0;
};

KeyResult ReadCommonKey(const Entry& entry, const VendorRules& rules, SourceSettings& settings, DeviceCommon& common) {
    const std::string& value = entry.value;
    if (entry.key == "log") {
        if (value.empty()) return BadValue("log needs a file name");
        settings.log = value;
        settings.log_line = entry.line;
    } else if (entry.key == "replay") {
        if (value != "realtime" && value != "fast") return BadValue("replay must be realtime or fast");
        settings.realtime = value == "realtime";
    } else if (entry.key == "loop") {
        if (value != "yes" && value != "no") return BadValue("loop must be yes or no");
        settings.loop = value == "yes";
    } else if (entry.key == "clock") {
        // Limited to one below the vendor's wrap value, so the start lies within one clock cycle.
        const auto clock = ParseNumber(value, rules.clock.wrap - 1);
        if (!clock)
            return BadValue(
                Format("clock must be a number from 0 to %llu", static_cast<unsigned long long>(rules.clock.wrap - 1)));
        settings.clock = *clock;
    } else if (entry.key == "fail") {
        // Splits on spaces, tabs and commas, so "CanOpenPort, CanGetConfig" names two calls and
        // empty pieces are skipped. The first name outside the vendor's list rejects the value,
        // but names inserted before it stay.
        size_t i = 0;
        while (i < value.size()) {
            const size_t start = value.find_first_not_of(" \t,", i);
            if (start == std::string::npos) break;
            i = std::min(value.find_first_of(" \t,", start), value.size());
            const std::string function = value.substr(start, i - start);
            if (std::find(rules.failable.begin(), rules.failable.end(), function) == rules.failable.end())
                return BadValue("\"" + function + "\" cannot be made to fail");
            common.failing.insert(function);
        }
    } else {
        return UnknownKey();
    }
    return {};
}

// Time from one pass's first frame to the next's: the log's span and one average frame gap
// (at least a millisecond, so a looped log never floods the reader).
uint64_t LoopPeriod(const std::vector<LogFrame>& frames) {
    if (frames.empty()) return 0;
    const uint64_t span = frames.back().time_us;
    // For example, three frames with the last at 4000 µs give a gap of 4000 / 2 = 2000 and a
    // period of 6000. A single frame gives a gap of 0, raised to 1000.
    const uint64_t gap = frames.size() > 1 ? span / (frames.size() - 1) : 0;
    return span + std::max<uint64_t>(gap, 1000);
}

std::optional<FrameSource> LoadSource(const DescriptionFile& file, const SourceSettings& settings,
                                      const VendorRules& rules, const Diagnostics& diagnostics) {
    FrameSource source;
    source.realtime = settings.realtime;
    source.loop = settings.loop;
    source.clock_start = settings.clock;
    // Without a log the source is empty but still carries the replay settings.
    if (settings.log.empty()) return source;
    const std::string path = file.Resolve(settings.log);
    CandumpLog log;
    if (const os::Status read = ReadCandumpLog(path, log); !read) {
        diagnostics.Report(file.path, settings.log_line, "cannot read the log " + path + ": " + read.reason());
        return std::nullopt;
    }
    // Malformed lines are skipped and reported once, at the first of them and with their count;
    // the device is kept.
    if (log.malformed > 0)
        diagnostics.Report(path, log.first_malformed_line,
                           Format("%s (%d malformed line%s skipped)", log.first_malformed_reason.c_str(), log.malformed,
                                  log.malformed == 1 ? "" : "s"));
    // Computed before filtering, so dropped frames still count toward the span and the average
    // gap.
    source.period_us = LoopPeriod(log.frames);
    // Kept in place: a long log is not held twice.
    std::erase_if(log.frames, [&rules](const LogFrame& frame) { return !rules.delivers(frame); });
    source.frames = std::move(log.frames);
    return source;
}

}  // namespace

std::optional<DeviceCommon> ReadDeviceSection(const DescriptionFile& file, const Section& section,
                                              const VendorRules& rules, const Diagnostics& diagnostics,
                                              const std::function<KeyResult(const Entry&)>& own_key) {
    // Line problems already doom the device, but the keys are still read so that their problems
    // are reported as well.
    bool ok = section.problems.empty();
    for (const Problem& problem : section.problems) diagnostics.Report(file.path, problem.line, problem.reason);
    DeviceCommon common;
    SourceSettings settings;
    for (const Entry& entry : section.entries) {
        KeyResult result = ReadCommonKey(entry, rules, settings, common);
        // The vendor callback sees only keys the shared keys did not claim.
        if (!result.known) result = own_key(entry);
        if (!result.known) result = BadValue("unknown key \"" + entry.key + "\" in [" + section.name + "]");
        if (!result.error.empty()) {
            diagnostics.Report(file.path, entry.line, result.error);
            ok = false;
        }
    }
    // The log is read only for a section whose keys all passed, so a rejected section never
    // reports log problems.
    if (!ok) return std::nullopt;
    auto source = LoadSource(file, settings, rules, diagnostics);
    if (!source) return std::nullopt;
    common.source = std::make_shared<const FrameSource>(std::move(*source));
    return common;
}

// A "0x" or "0X" prefix selects base 16; the text must then be digits only, with no sign or
// trailing characters. For example, "0x1F" gives 31 and "12a" fails. A value above max, or too
// large for 64 bits, also fails.
std::optional<uint64_t> ParseNumber(std::string_view text, uint64_t max) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The emptiness check follows the prefix removal, so "0x" alone fails.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

}  // namespace canbus
