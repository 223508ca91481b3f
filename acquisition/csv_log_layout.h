#pragma once
#include <span>
#include <string>

// The text layout of a CSV data log (UTF-8 here; code page 932 when written):
// header 1, the date-time text of the write, header 2, then one line per row. A header text that
// holds a double quote, a comma or a line break, or starts with a blank, stands in double quotes
// with its own doubled; every other text is written as it is.
namespace acquisition {

// Product title, copyright and web address on the first line, then an empty line.
std::string CsvHeader1(const std::string& title, const std::string& copyright, const std::string& homepage);

// The rest of the date-time line (bit rate), the device text, the comment and the column titles
// "  時間[ms] ," then "ch1" .. "ch<channels>".
std::string CsvHeader2(const std::string& bitrate, const std::string& hardware, const std::string& comment,
                       int channels);

// One row: the time, then each value after " , ", then CR LF.
std::string CsvRow(double time_ms, std::span<const double> values);

}  // namespace acquisition
