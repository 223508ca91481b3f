#include "platform/os/diagnostics.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace os {
namespace {

std::function<void(const std::string& line)>& Collector() {
    static std::function<void(const std::string& line)> collector;
    return collector;
}

// A log file's write tells on its own thread while the window thread may tell too.
std::mutex& CollectorUse() {
    static std::mutex use;
    return use;
}

}  // namespace

void Diagnose(std::string_view text) {
    std::string line = "Brivane: ";
    // A path or comment in the text may hold a line break or a NUL byte: shown as "\xHH", so the
    // line stays one line and says what the name holds.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 0xF];
        } else {
            line += c;
        }
    }
    {
        const std::scoped_lock one_at_a_time(CollectorUse());
        if (const auto& collect = Collector()) {
            collect(line);
            return;
        }
    }
    line += '\n';
    // One write, so lines of several threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void SetDiagnosticsCollectorForTest(std::function<void(const std::string& line)> collect) {
    const std::scoped_lock one_at_a_time(CollectorUse());
    Collector() = std::move(collect);
}

}  // namespace os
