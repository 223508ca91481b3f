// Text read a line at a time through a buffer of fixed size: every line as a plain split of the
// whole text gives it, wherever it falls in the buffer, and a line over the bound skipped however
// long it is.
#include "platform/candrivers/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kTooLong = "<too long>";

// The lines of `text` by splitting it whole at "\n"; a line over the bound stands as kTooLong.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        lines.push_back(line.size() > canbus::kMaxLineBytes ? kTooLong : line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ReadLines(const std::string& path) {
    canbus::TextFile file;
    const os::Status opened = file.Open(path);
    EXPECT_TRUE(opened.ok()) << opened.reason();
    std::vector<std::string> lines;
    while (const auto line = file.NextLine()) {
        EXPECT_EQ(line->number, static_cast<int>(lines.size()) + 1);
        EXPECT_TRUE(!line->too_long || line->text.empty());
        lines.push_back(line->too_long ? kTooLong : std::string(line->text));
    }
    EXPECT_TRUE(file.ReadStatus().ok()) << file.ReadStatus().reason();
    return lines;
}

// Lines of many lengths from 0 to 5000 bytes, over several buffers' worth of text.
std::string ManyLengths() {
    std::string text;
    for (size_t length = 0; text.size() < 600'000; length = (length + 211) % 5001)
        text += std::string(length, static_cast<char>('a' + length % 26)) + "\n";
    return text;
}

TEST(TextFile, ReadsTheLinesOfAPlainSplitAndSkipsOverLongOnes) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"one empty line", "\n"},
        {"no line end at the end", "a\n\nb\r\nlast"},
        {"longest line, then one byte longer", std::string(4096, 'x') + "\n" + std::string(4097, 'y') + "\nz\n"},
        {"over-long line, then the longest line up to the first read's end, its line end in the next read",
         std::string(canbus::kReadBufferBytes - 4096 - 1, 'a') + "\n" + std::string(4096, 'x') + "\nz\n"},
        {"over-long last line without line end", "a\n" + std::string(4097, 'y')},
        {"a megabyte of NUL bytes", "before\n" + std::string(1 << 20, '\0') + "\nafter\n"},
        {"many lengths across buffer ends", ManyLengths()},
    };
    const testsupport::TempFolder folder("text_file");
    const auto path = folder.Path("lines.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(ReadLines(path.string()), Split(c.text));
    }
}

}  // namespace
