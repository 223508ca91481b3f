/*
 * Formats problem reports with the library name and the file position, as "library: file:line:
 * reason", and hands each to os::Diagnose.
 */
#include "platform/candrivers/diagnostics.h"

#include "platform/os/diagnostics.h"

namespace canbus {

void Diagnostics::Report(const std::string& file, int line, const std::string& reason) const {
    Report(file + ":" + std::to_string(line), reason);
}

void Diagnostics::Report(const std::string& file, const std::string& reason) const {
    os::Diagnose(library_ + ": " + file + ": " + reason);
}

}  // namespace canbus
