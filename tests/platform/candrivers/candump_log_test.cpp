/*
 * Parses candump text logs into CAN frames and checks both layers: ParseCandumpLine sorts one line
 * into a frame, a line to skip or a malformed line, filling id, flags, data, length and a
 * microsecond stamp. ReadCandumpLog reads a whole file through it. It keeps frames with times
 * counted from the first frame and tallies malformed and over-long lines, with the number and
 * reason of the first. It refuses any path that is not a regular file and then leaves the frame
 * list empty.
 */
#include "platform/candrivers/candump_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/fifo.h"
#include "tests/support/temp_folder.h"

namespace {

using canbus::CandumpLine;

// One expected parse result; the fields after kind are compared only when kind is Frame, and their
// defaults describe a data frame with a standard id, no flags and no bytes.
struct LineCase {
    const char* line;
    CandumpLine::Kind kind;
    uint32_t id = 0;
    bool extended = false;
    bool remote = false;
    bool error = false;
    std::vector<uint8_t> data = {};
    uint8_t length = 0;
};

TEST(CandumpLine, ReadsFramesAndSkipsWhatIsNoClassicFrame) {
    // Eight hex digits make an id extended even when its value fits eleven bits (000001FF), three
    // digits stop at 7FF, and other counts are malformed. In 20000080 the 0x20000000 bit becomes
    // the error flag, leaving id 0x80 and extended false. R with one digit gives a remote length
    // (R4 is 4, R9 malformed). Data takes dot separators, but an odd digit count or more than
    // eight bytes is malformed. Whitespace, a carriage return or one trailing R may follow the
    // data, while tokens such as extra or T make the line malformed; ## lines are skipped, not
    // rejected.
    const LineCase cases[] = {
        {"(1436509052.249713) can0 123#1122334455667788",
         CandumpLine::Frame,
         0x123,
         false,
         false,
         false,
         {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88},
         8},
        {"(1.5) vcan1 7FF#", CandumpLine::Frame, 0x7FF, false, false, false, {}, 0},
        {"(1.000000) can0 000#00", CandumpLine::Frame, 0, false, false, false, {0}, 1},
        {"(1.000000) can0 1FFFFFFF#ab.CD", CandumpLine::Frame, 0x1FFFFFFF, true, false, false, {0xAB, 0xCD}, 2},
        {"(1.000000) can0 000001FF#01", CandumpLine::Frame, 0x1FF, true, false, false, {1}, 1},
        {"(1.000000) can0 123#R", CandumpLine::Frame, 0x123, false, true, false, {}, 0},
        {"(1.000000) can0 12345678#R4", CandumpLine::Frame, 0x12345678, true, true, false, {}, 4},
        {"(1.000000) can0 20000080#0000000000000000",
         CandumpLine::Frame,
         0x80,
         false,
         false,
         true,
         {0, 0, 0, 0, 0, 0, 0, 0},
         8},
        {"(1.000000) can0 123#11 R", CandumpLine::Frame, 0x123, false, false, false, {0x11}, 1},
        {"(1.000000) can0 123#11\r", CandumpLine::Frame, 0x123, false, false, false, {0x11}, 1},
        {"\t(1436509052.249713)\tcan0  18FEF100#0102\t", CandumpLine::Frame, 0x18FEF100, true, false, false, {1, 2}, 2},
        {"(1.000000) can0 123#11\tR", CandumpLine::Frame, 0x123, false, false, false, {0x11}, 1},
        {"(1.000000) can0 123##311223344", CandumpLine::Skipped},
        {"", CandumpLine::Skipped},
        {"   ", CandumpLine::Skipped},
        {"# a comment", CandumpLine::Skipped},
        {" \t#indented comment", CandumpLine::Skipped},
        {"(1.000000) can0", CandumpLine::Malformed},
        {"1.000000 can0 123#11", CandumpLine::Malformed},
        {"(1) can0 123#11", CandumpLine::Malformed},
        {"(1.x) can0 123#11", CandumpLine::Malformed},
        {"(1.000000) can0 12311", CandumpLine::Malformed},
        {"(1.000000) can0 800#11", CandumpLine::Malformed},
        {"(1.000000) can0 1234#11", CandumpLine::Malformed},
        {"(1.000000) can0 40000000#11", CandumpLine::Malformed},
        {"(1.000000) can0 12G#11", CandumpLine::Malformed},
        {"(1.000000) can0 123#112", CandumpLine::Malformed},
        {"(1.000000) can0 123#1122334455667788AA", CandumpLine::Malformed},
        {"(1.000000) can0 123#R9", CandumpLine::Malformed},
        {"(1.000000) can0 123#11 extra", CandumpLine::Malformed},
        {"(1.000000) can0 123#11 R extra", CandumpLine::Malformed},
        {"(1.000000)\tcan0\t123#11\tT\tR", CandumpLine::Malformed},
        {"(1.000000) can0\t", CandumpLine::Malformed},
    };
    // SCOPED_TRACE tags every failure with the line text, and ASSERT_EQ on kind ends the test at
    // the first misclassified line, so no field of a wrong kind is compared.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const CandumpLine line = canbus::ParseCandumpLine(c.line);
        ASSERT_EQ(line.kind, c.kind);
        if (c.kind != CandumpLine::Frame) continue;
        EXPECT_EQ(line.frame.id, c.id);
        EXPECT_EQ(line.frame.extended, c.extended);
        EXPECT_EQ(line.frame.remote, c.remote);
        EXPECT_EQ(line.frame.error, c.error);
        EXPECT_EQ(line.frame.length, c.length);
        // The expected bytes are widened to the frame's fixed eight-byte array, so every byte past
        // length must read zero: 123#11 compares as 0x11 followed by seven zeros.
        std::array<uint8_t, 8> data{};
        std::copy(c.data.begin(), c.data.end(), data.begin());
        EXPECT_EQ(line.frame.data, data);
    }
}

TEST(CandumpLine, TimeStampsInMicroseconds) {
    // A stamp is the seconds times 1,000,000 plus the fraction read as microseconds: 2.5 gives
    // 2,500,000, and digits past the sixth are dropped rather than rounded, so 2.123456789 gives
    // 2,123,456.
    EXPECT_EQ(canbus::ParseCandumpLine("(1436509052.249713) can0 123#").stamp_us, 1436509052249713u);
    EXPECT_EQ(canbus::ParseCandumpLine("(2.5) can0 123#").stamp_us, 2500000u);
    EXPECT_EQ(canbus::ParseCandumpLine("(2.123456789) can0 123#").stamp_us, 2123456u);
}

TEST(CandumpLog, CountsMalformedLinesAndTimesFramesFromTheFirst) {
    const testsupport::TempFolder folder("candump_log");
    const auto path = folder.Path("frames.log");
    // Six lines yield three frames. 101#zz is the first malformed line, with numbering starting at
    // 1. The line stamped 10.004 after 10.005 is not kept, and neither is 104##0. Times are
    // offsets from the first frame at 10.000000, so 102 at 10.005000 becomes 5000 and 105 at
    // 10.009000 becomes 9000.
    std::ofstream(path) << "(10.000000) can0 100#01\n"
                           "(10.002000) can0 101#zz\n"
                           "(10.005000) can0 102#03\n"
                           "(10.004000) can0 103#04\n"
                           "(10.007000) can0 104##0\n"
                           "(10.009000) can0 105#05\n";
    canbus::CandumpLog log;
    const os::Status read = canbus::ReadCandumpLog(path.string(), log);
    ASSERT_TRUE(read.ok()) << read.reason();
    ASSERT_EQ(log.frames.size(), 3u);
    EXPECT_EQ(log.frames[0].time_us, 0u);
    EXPECT_EQ(log.frames[1].id, 0x102u);
    EXPECT_EQ(log.frames[1].time_us, 5000u);
    EXPECT_EQ(log.frames[2].time_us, 9000u);
    // Two of the dropped lines count as malformed, but only the first one's number and reason are
    // kept.
    EXPECT_EQ(log.malformed, 2);
    EXPECT_EQ(log.first_malformed_line, 2);
    EXPECT_EQ(log.first_malformed_reason, "bad data bytes");
}

TEST(CandumpLog, OverLongLinesAreSkippedAndCountedAndTheLinesAroundThemRead) {
    // A 22-byte frame line padded with spaces to exactly 4096 bytes, the longest line still read;
    // one more space pushes it over, and it is then dropped while the lines around it still read.
    std::string padded = "(1.500000) can0 123#11";
    padded.resize(4096, ' ');
    const struct {
        const char* name;
        std::string middle;  // between two frames of 100 and 101
        std::vector<uint32_t> ids;
        int malformed;
    } cases[] = {
        {"4096 bytes", padded, {0x100, 0x123, 0x101}, 0},
        {"4097 bytes", padded + " ", {0x100, 0x101}, 1},
        {"a megabyte of NUL bytes", std::string(1 << 20, '\0'), {0x100, 0x101}, 1},
        {"two in a row", padded + " \n" + std::string(70000, 'x'), {0x100, 0x101}, 2},
    };
    const testsupport::TempFolder folder("candump_log");
    const auto path = folder.Path("long.log");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode writes the NUL bytes and exact lengths unchanged, and trunc replaces the
        // previous case's text because every case reuses one path.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "(1.000000) can0 100#01\n"
                                                                << c.middle << "\n(2.000000) can0 101#02\n";
        canbus::CandumpLog log;
        const os::Status read = canbus::ReadCandumpLog(path.string(), log);
        ASSERT_TRUE(read.ok()) << read.reason();
        std::vector<uint32_t> ids;
        for (const canbus::LogFrame& frame : log.frames) ids.push_back(frame.id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(log.malformed, c.malformed);
        // With no skipped line there is no first malformed line or reason to check.
        if (c.malformed == 0) continue;
        EXPECT_EQ(log.first_malformed_line, 2);
        // In the two-in-a-row case both over-long lines are counted, yet the recorded line stays
        // 2, the first of them.
        EXPECT_EQ(log.first_malformed_reason, "line longer than 4096 bytes");
    }
}

// Nothing but a regular file is opened: a FIFO would block the reader, a device never end.
TEST(CandumpLog, ReadsRegularFilesOnlyAndRefusesAllElseAtOnce) {
    const testsupport::TempFolder folder("candump_log");
    const auto log = folder.Path("regular.log");
    std::ofstream(log) << "(1.000000) can0 100#01\n";
    const testsupport::Fifo fifo(folder.Path("fifo.log").string());
    const auto log_link = folder.Path("regular.link");
    const auto fifo_link = folder.Path("fifo.link");
    // Links are followed: the link to the regular file reads like the file itself, while the link
    // to the FIFO is refused with wording that names the link.
    std::filesystem::create_symlink(log, log_link);
    std::filesystem::create_symlink(fifo.Path(), fifo_link);
    const struct {
        std::string path;
        const char* error;  // "" when it reads
    } cases[] = {
        {log.string(), ""},
        {log_link.string(), ""},
        {folder.Path("absent.log").string(), "No such file or directory"},
        {folder.Path().string(), "Is a directory"},
        {fifo.Path(), "not a regular file (a FIFO)"},
        {fifo_link.string(), "not a regular file (a link to a FIFO)"},
        {"/dev/zero", "not a regular file (a character device)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        canbus::CandumpLog frames;
        const os::Status read = canbus::ReadCandumpLog(c.path, frames);
        EXPECT_EQ(read.reason(), c.error);
        // A case reads exactly when its expected reason is empty, and a refused path must leave
        // the frame list at zero frames.
        EXPECT_EQ(read.ok(), *c.error == '\0');
        EXPECT_EQ(frames.frames.size(), read.ok() ? 1u : 0u);
    }
}

}  // namespace
