#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace os {

// Tells about a failure on standard error in one line: "Brivane: " and the text.
void Diagnose(std::string_view text);

// A diagnostic never ends the program: from now on a write into a pipe whose reader has gone
// (standard error into a log collector that ended) only fails, in every thread and library.
// Programs started from here still begin with the default action. A program started with the
// signal ignored keeps it so.
void SurviveBrokenPipes();

// Tests: the lines (prefix included, line end left out) go to collect instead of standard error.
// Empty: standard error.
void SetDiagnosticsCollectorForTest(std::function<void(const std::string& line)> collect);

}  // namespace os
