#include "platform/candrivers/candump_log.h"

#include <bit>
#include <cstring>
#include <optional>

#include "platform/candrivers/text_file.h"

namespace canbus {
namespace {

constexpr uint32_t kErrorFlag = 0x20000000;
constexpr uint32_t kMaxExtendedId = 0x1FFFFFFF;
// The shortest line that can hold a frame: "(0.0) c 000#".
constexpr size_t kShortestFrameLine = 12;

// The value of each character as a hex digit, -1 for none: looked up, since digits and letters
// come in no order a branch could predict.
constexpr std::array<int8_t, 256> kHexDigits = [] {
    std::array<int8_t, 256> digits{};
    digits.fill(-1);
    for (size_t c = 0; c < 10; ++c) digits['0' + c] = static_cast<int8_t>(c);
    for (size_t c = 0; c < 6; ++c) digits['A' + c] = digits['a' + c] = static_cast<int8_t>(10 + c);
    return digits;
}();

int HexDigit(char c) { return kHexDigits[static_cast<unsigned char>(c)]; }

// Hex digits of a value that fits 32 bits.
bool ParseHex(std::string_view text, uint32_t& value) {
    if (text.empty()) return false;
    value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0 || value > 0x0FFFFFFF) return false;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return true;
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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the first blank or tab at or after `from` stands; text.size() when none does. Eight
// characters at a time: a byte that equals one of them turns zero after the exclusive or, and
// (x - 0x01..01) & ~x & 0x80..80 has the top bit of the lowest zero byte set and none below it
// (above it a borrow may set more; they are not looked at).
size_t BlankFrom(std::string_view text, size_t from) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kTops = 0x8080808080808080;
    for (; from + 8 <= text.size(); from += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + from, 8);
        const uint64_t blanks = word ^ (kOnes * ' ');
        const uint64_t tabs = word ^ (kOnes * '\t');
        const uint64_t zeros = (((blanks - kOnes) & ~blanks) | ((tabs - kOnes) & ~tabs)) & kTops;
        if (zeros != 0) return from + static_cast<size_t>(std::countr_zero(zeros)) / 8;
    }
    while (from < text.size() && !IsBlank(text[from])) ++from;
    return from;
}

// Cuts the next token (text between blanks and tabs) off the front of `text`; empty when none is left.
std::string_view NextToken(std::string_view& text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    const size_t end = BlankFrom(text, start);
    const std::string_view token = text.substr(start, end - start);
    text.remove_prefix(end);
    return token;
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
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        frame.data[n++] = static_cast<uint8_t>(high << 4 | low);
        i += 2;
    }
    frame.length = static_cast<uint8_t>(n);
    return true;
}

// At most as many frames as the file has lines long enough for one: counted in a first pass, so
// that the frames are stored once instead of being moved along while their list grows.
size_t FrameLinesOf(TextFile& file) {
    size_t lines = 0;
    while (const auto line = file.NextLine())
        if (!line->too_long && line->text.size() >= kShortestFrameLine) ++lines;
    file.Rewind();
    return lines;
}

CandumpLine::Kind Fail(CandumpLine& line, const char* reason) {
    line.reason = reason;
    return CandumpLine::Malformed;
}

// Reads a line into `line` and answers its kind; a malformed line's reason goes to line.reason.
CandumpLine::Kind ReadLine(std::string_view text, CandumpLine& line) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    const std::string_view stamp = NextToken(text);
    if (stamp.empty() || stamp.front() == '#') return CandumpLine::Skipped;
    NextToken(text);  // the interface
    const std::string_view frame_text = NextToken(text);
    if (frame_text.empty()) return Fail(line, "expected \"(time) interface frame\"");
    const std::string_view direction = NextToken(text);
    if (!NextToken(text).empty() || (!direction.empty() && direction != "T" && direction != "R"))
        return Fail(line, "unexpected text after the frame");

    if (!ParseStamp(stamp, line.stamp_us)) return Fail(line, "bad time stamp");

    const auto hash = frame_text.find('#');
    if (hash == std::string_view::npos) return Fail(line, "no \"#\" in the frame");
    if (frame_text.substr(hash + 1).starts_with('#')) return CandumpLine::Skipped;  // CAN FD

    LogFrame& frame = line.frame;
    const std::string_view id_text = frame_text.substr(0, hash);
    if (!ParseHex(id_text, frame.id)) return Fail(line, "bad identifier");
    if (id_text.size() == 3) {
        if (frame.id > 0x7FF) return Fail(line, "standard identifier above 7FF");
    } else if (id_text.size() == 8) {
        frame.error = (frame.id & kErrorFlag) != 0;
        frame.id &= ~kErrorFlag;
        if (frame.id > kMaxExtendedId) return Fail(line, "extended identifier above 1FFFFFFF");
        frame.extended = !frame.error;
    } else {
        return Fail(line, "identifier must have 3 or 8 hex digits");
    }

    const std::string_view payload = frame_text.substr(hash + 1);
    if (payload.starts_with('R') || payload.starts_with('r')) {
        frame.remote = true;
        const std::string_view length = payload.substr(1);
        if (length.size() > 1 || (length.size() == 1 && (length[0] < '0' || length[0] > '8')))
            return Fail(line, "bad remote frame length");
        frame.length = length.empty() ? 0 : static_cast<uint8_t>(length[0] - '0');
    } else if (!ParseData(payload, frame)) {
        return Fail(line, "bad data bytes");
    }
    return CandumpLine::Frame;
}

}  // namespace

CandumpLine ParseCandumpLine(std::string_view text) {
    // Filled in place and returned as the one named result: the frame is not copied on its way out.
    CandumpLine line;
    line.kind = ReadLine(text, line);
    if (line.kind != CandumpLine::Frame) {
        line.stamp_us = 0;
        line.frame = {};
    }
    return line;
}

os::Status ReadCandumpLog(const std::string& path, CandumpLog& log) {
    log = CandumpLog{};
    TextFile file;
    if (os::Status opened = file.Open(path); !opened) return opened;
    log.frames.reserve(FrameLinesOf(file));
    std::optional<uint64_t> first_stamp;
    uint64_t last_stamp = 0;
    while (const auto text = file.NextLine()) {
        CandumpLine line = text->too_long ? Malformed(kLineTooLong) : ParseCandumpLine(text->text);
        if (line.kind == CandumpLine::Frame && first_stamp && line.stamp_us < last_stamp)
            line = Malformed("time stamp before the previous frame's");
        if (line.kind == CandumpLine::Malformed) {
            if (log.malformed++ == 0) {
                log.first_malformed_line = text->number;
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
    if (!file.ReadStatus()) {
        log = CandumpLog{};
        return file.ReadStatus();
    }
    // Room reserved for lines that held no frame is given back when it is most of it.
    if (log.frames.size() < log.frames.capacity() / 2) log.frames.shrink_to_fit();
    return {};
}

}  // namespace canbus
