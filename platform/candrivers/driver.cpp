/*
 * Checks the parts of a description that belong to no single vendor. It reports the unparsed lines
 * before the first section, opens the call log named by "calllog" and reports any other global
 * key. It also reports sections whose name is not one of the three vendors. Every problem is only
 * reported; reading goes on.
 */
#include "platform/candrivers/driver.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace canbus {

void ReadGlobals(const DescriptionFile& file, const Diagnostics& diagnostics, BusState& state) {
    for (const Problem& problem : file.problems) diagnostics.Report(file.path, problem.line, problem.reason);
    for (const Entry& entry : file.globals) {
        if (entry.key != "calllog") {
            diagnostics.Report(file.path, entry.line, "unknown key \"" + entry.key + "\" before the first section");
            continue;
        }
        if (entry.value.empty()) {
            diagnostics.Report(file.path, entry.line, "calllog needs a file name");
            continue;
        }
        const std::string path = file.Resolve(entry.value);
        if (const os::Status opened = state.calls.Open(path); !opened)
            diagnostics.Report(file.path, entry.line, "cannot write the call log " + path + ": " + opened.reason());
    }
    // Sections are only checked by name here; each vendor's loader picks out its own sections.
    constexpr std::array<std::string_view, 3> kVendors{"canusb", "interface", "kvaser"};
    for (const Section& section : file.sections)
        if (std::find(kVendors.begin(), kVendors.end(), section.name) == kVendors.end())
            diagnostics.Report(file.path, section.line,
                               "unknown section [" + section.name + "] (expected canusb, interface or kvaser)");
}

}  // namespace canbus
