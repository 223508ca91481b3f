/*
 * Prefixes each diagnostic line and writes it to stderr, unless a DiagnosticsForTest is alive,
 * whose vector then collects the lines instead.
 */
#include "platform/win/diagnostics.h"

#include <cstdio>

namespace win {
namespace {

std::vector<std::string>*& Collector() {
    static std::vector<std::string>* collector = nullptr;
    return collector;
}

}  // namespace

void Diagnose(std::string_view text) {
    std::string line = "Brivane: ";
    line += text;
    if (std::vector<std::string>* collector = Collector()) {
        collector->push_back(line);
        return;
    }
    line += '\n';
    // One write, so lines of several threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Each instance saves the collector it found and restores it on destruction, so nested instances
// unwind in order.
DiagnosticsForTest::DiagnosticsForTest() : outer_(Collector()) { Collector() = &lines_; }

DiagnosticsForTest::~DiagnosticsForTest() { Collector() = outer_; }

}  // namespace win
