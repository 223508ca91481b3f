#pragma once
// Reading one device section of the bus description: the keys every device shares (log,
// replay, loop, clock, fail) and, through a callback, the vendor's own keys.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/candrivers/description_file.h"
#include "platform/candrivers/diagnostics.h"
#include "platform/candrivers/replay.h"

namespace canbus {

// What a vendor's own key handler answers: the key is not the vendor's, it was taken, or its
// value is wrong (with the reason).
struct KeyResult {
    bool known = true;
    std::string error;
};
inline KeyResult UnknownKey() { return {false, {}}; }
inline KeyResult BadValue(std::string reason) { return {true, std::move(reason)}; }

struct VendorRules {
    DeviceClock clock;
    std::vector<std::string_view> failable;  // the calls a description may make fail
    bool (*delivers)(const LogFrame&);       // the frames the vendor's reads deliver
};

struct DeviceCommon {
    std::shared_ptr<const FrameSource> source;  // an empty log when the device has none
    std::set<std::string, std::less<>> failing;

    bool Fails(std::string_view function) const { return failing.contains(function); }
};

// Reads a section; every problem is reported. Empty when the device must be left out.
std::optional<DeviceCommon> ReadDeviceSection(const DescriptionFile& file, const Section& section,
                                              const VendorRules& rules, const Diagnostics& diagnostics,
                                              const std::function<KeyResult(const Entry&)>& own_key);

// A number of the description: decimal or "0x" hexadecimal, at most `max`.
std::optional<uint64_t> ParseNumber(std::string_view text, uint64_t max);

}  // namespace canbus
