#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Tells about a failure on standard error in one line: "Brivane: " and the text.
void Diagnose(std::string_view text);

// A diagnostic never ends the program: from now on a write into a pipe whose reader has gone
// (standard error into a log collector that ended) only fails, in every thread and library.
// Programs started from here still begin with the default action. A program started with the
// signal ignored keeps it so.
void SurviveBrokenPipes();

// Tests: while one lives, the lines (prefix included, line end left out) are collected here
// instead of being written.
class DiagnosticsForTest {
public:
    DiagnosticsForTest();
    ~DiagnosticsForTest();
    DiagnosticsForTest(const DiagnosticsForTest&) = delete;
    DiagnosticsForTest& operator=(const DiagnosticsForTest&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::vector<std::string>* outer_;
};

}  // namespace os
