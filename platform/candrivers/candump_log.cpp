#include "platform/candrivers/candump_log.h"

#include <charconv>

#include "platform/candrivers/text_file.h"

namespace canbus {
namespace {

constexpr uint32_t kErrorFlag = 0x20000000;
constexpr uint32_t kMaxExtendedId = 0x1FFFFFFF;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool ParseHex(std::string_view text, uint32_t& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsHexDigit(c)) return false;
    return std::from_chars(text.data(), text.data() + text.size(), value, 16).ec == std::errc{};
}

bool ParseDecimalDigits(std::string_view text, uint64_t& value) {
    if (text.empty() || text.size() > 12) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// "(seconds.fraction)" in microseconds; fractions finer than a microsecond are cut.
bool ParseStamp(std::string_view token, uint64_t& stamp_us) {
    if (token.size() < 4 || token.front() != '(' || token.back() != ')') return false;
    token = token.substr(1, token.size() - 2);
    const auto dot = token.find('.');
    if (dot == std::string_view::npos) return false;
    uint64_t seconds = 0;
    uint64_t fraction = 0;
    std::string_view digits = token.substr(dot + 1);
    if (digits.empty() || digits.size() > 9) return false;
    if (!ParseDecimalDigits(token.substr(0, dot), seconds) || !ParseDecimalDigits(digits, fraction)) return false;
    for (size_t n = digits.size(); n < 6; ++n) fraction *= 10;
    for (size_t n = digits.size(); n > 6; --n) fraction /= 10;
    stamp_us = seconds * 1000000 + fraction;
    return true;
}

CandumpLine Malformed(const char* reason) {
    CandumpLine line;
    line.kind = CandumpLine::Malformed;
    line.reason = reason;
    return line;
}

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// "1122.33" or "112233": at most eight bytes.
bool ParseData(std::string_view text, LogFrame& frame) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '.') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || n == frame.data.size()) return false;
        uint32_t byte = 0;
        if (!ParseHex(text.substr(i, 2), byte)) return false;
        frame.data[n++] = static_cast<uint8_t>(byte);
        i += 2;
    }
    frame.length = static_cast<uint8_t>(n);
    return true;
}

}  // namespace

CandumpLine ParseCandumpLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    const auto tokens = Tokens(text);
    if (tokens.empty() || tokens.front().front() == '#') return {};
    if (tokens.size() < 3) return Malformed("expected \"(time) interface frame\"");
    if (tokens.size() > 4 || (tokens.size() == 4 && tokens[3] != "T" && tokens[3] != "R"))
        return Malformed("unexpected text after the frame");

    CandumpLine line;
    if (!ParseStamp(tokens[0], line.stamp_us)) return Malformed("bad time stamp");

    const std::string_view frame_text = tokens[2];
    const auto hash = frame_text.find('#');
    if (hash == std::string_view::npos) return Malformed("no \"#\" in the frame");
    if (frame_text.substr(hash + 1).starts_with('#')) return {};  // CAN FD

    LogFrame& frame = line.frame;
    const std::string_view id_text = frame_text.substr(0, hash);
    if (!ParseHex(id_text, frame.id)) return Malformed("bad identifier");
    if (id_text.size() == 3) {
        if (frame.id > 0x7FF) return Malformed("standard identifier above 7FF");
    } else if (id_text.size() == 8) {
        frame.error = (frame.id & kErrorFlag) != 0;
        frame.id &= ~kErrorFlag;
        if (frame.id > kMaxExtendedId) return Malformed("extended identifier above 1FFFFFFF");
        frame.extended = !frame.error;
    } else {
        return Malformed("identifier must have 3 or 8 hex digits");
    }

    const std::string_view payload = frame_text.substr(hash + 1);
    if (payload.starts_with('R') || payload.starts_with('r')) {
        frame.remote = true;
        const std::string_view length = payload.substr(1);
        if (length.size() > 1 || (length.size() == 1 && (length[0] < '0' || length[0] > '8')))
            return Malformed("bad remote frame length");
        frame.length = length.empty() ? 0 : static_cast<uint8_t>(length[0] - '0');
    } else if (!ParseData(payload, frame)) {
        return Malformed("bad data bytes");
    }
    line.kind = CandumpLine::Frame;
    return line;
}

std::optional<CandumpLog> ReadCandumpLog(const std::string& path, std::string& error) {
    std::ifstream in;
    if (!OpenTextFile(path, in, error)) return std::nullopt;
    CandumpLog log;
    std::optional<uint64_t> first_stamp;
    uint64_t last_stamp = 0;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        CandumpLine line = ParseCandumpLine(text);
        if (line.kind == CandumpLine::Frame && first_stamp && line.stamp_us < last_stamp)
            line = Malformed("time stamp before the previous frame's");
        if (line.kind == CandumpLine::Malformed) {
            if (log.malformed++ == 0) {
                log.first_malformed_line = number;
                log.first_malformed_reason = line.reason;
            }
            continue;
        }
        if (line.kind != CandumpLine::Frame) continue;
        if (!first_stamp) first_stamp = line.stamp_us;
        last_stamp = line.stamp_us;
        line.frame.time_us = line.stamp_us - *first_stamp;
        log.frames.push_back(line.frame);
    }
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return log;
}

}  // namespace canbus
