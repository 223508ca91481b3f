#include "platform/candrivers/diagnostics.h"

#include <cstdio>

namespace canbus {

void Diagnostics::Report(const std::string& file, int line, const std::string& reason) const {
    std::fprintf(stderr, "%s: %s:%d: %s\n", library_.c_str(), file.c_str(), line, reason.c_str());
}

void Diagnostics::Report(const std::string& file, const std::string& reason) const {
    std::fprintf(stderr, "%s: %s: %s\n", library_.c_str(), file.c_str(), reason.c_str());
}

}  // namespace canbus
