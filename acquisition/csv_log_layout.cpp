#include "acquisition/csv_log_layout.h"

#include "common/number_text.h"

namespace acquisition {
namespace {
constexpr const char* kLineEnd = "\r\n";

// A text as one field: in double quotes, its own doubled, where it holds what would end or open a
// field or a line (a reader that skips blanks after a comma would lose leading ones); bare
// otherwise, byte for byte.
std::string Field(const std::string& text) {
    if (text.find_first_of("\",\r\n") == std::string::npos && !text.starts_with(' ')) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string CsvHeader1(const std::string& title, const std::string& copyright, const std::string& homepage) {
    return Field(title) + ",,," + Field(copyright) + ",,,," + Field(homepage) + kLineEnd + kLineEnd;
}

std::string CsvHeader2(const std::string& bitrate, const std::string& hardware, const std::string& comment,
                       int channels) {
    std::string text = ",,,bit rate：," + Field(bitrate) + kLineEnd + Field(hardware) + kLineEnd + kLineEnd +
                       Field(comment) + kLineEnd + kLineEnd + "  時間[ms] ,";
    for (int ch = 1; ch <= channels; ++ch) {
        if (ch > 1) text += ',';
        text += "ch" + std::to_string(ch);
    }
    return text + kLineEnd;
}

std::string CsvRow(double time_ms, std::span<const double> values) {
    std::string row = common::NumberText(time_ms) + " , ";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) row += " , ";
        row += common::NumberText(values[i]);
    }
    return row + kLineEnd;
}

}  // namespace acquisition
