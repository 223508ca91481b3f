#include "acquisition/csv_log_layout.h"

#include "common/number_text.h"

namespace acquisition {
namespace {
constexpr const char* kLineEnd = "\r\n";
}

std::string CsvHeader1(const std::string& title, const std::string& copyright, const std::string& homepage) {
    return title + ",,," + copyright + ",,,," + homepage + kLineEnd + kLineEnd;
}

std::string CsvHeader2(const std::string& bitrate, const std::string& hardware, const std::string& comment,
                       int channels) {
    std::string text = ",,,bit rate：," + bitrate + kLineEnd + hardware + kLineEnd + kLineEnd + comment + kLineEnd +
                       kLineEnd + "  時間[ms] ,";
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
