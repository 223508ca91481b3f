#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace os {

// Tells about a failure on standard error in one line: "Brivane: " and the text.
void Diagnose(std::string_view text);

// Tests: the lines (prefix included, line end left out) go to collect instead of standard error.
// Empty: standard error.
void SetDiagnosticsCollectorForTest(std::function<void(const std::string& line)> collect);

}  // namespace os
