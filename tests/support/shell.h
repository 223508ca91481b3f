#pragma once
#include <cstdio>
#include <string>

namespace testsupport {

// Runs a shell command and answers what it wrote to standard output.
inline std::string RunShell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

}  // namespace testsupport
