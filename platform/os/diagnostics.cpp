#include "platform/os/diagnostics.h"

#include <csignal>
#include <cstdio>

namespace os {
namespace {

std::vector<std::string>*& Collector() {
    static std::vector<std::string>* collector = nullptr;
    return collector;
}

extern "C" void OnBrokenPipe(int) {}

}  // namespace

void SurviveBrokenPipes() {
    struct sigaction now {};
    ::sigaction(SIGPIPE, nullptr, &now);
    if (now.sa_handler != SIG_DFL) return;
    // Caught rather than ignored: an ignored signal stays ignored across exec in the programs
    // started from here (the browser), a caught one goes back to its default there.
    struct sigaction action {};
    action.sa_handler = OnBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &action, nullptr);
}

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

DiagnosticsForTest::DiagnosticsForTest() : outer_(Collector()) { Collector() = &lines_; }

DiagnosticsForTest::~DiagnosticsForTest() { Collector() = outer_; }

}  // namespace os
