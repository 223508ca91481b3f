// The Interface CAN board library on the virtual bus.
#include "platform/candrivers/ifcan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/candrivers/device_section.h"
#include "platform/candrivers/driver.h"

namespace {

using namespace ifcan;

// Ports are numbered 1 to 255. by_number has kPortMax + 1 slots so that a number indexes it
// directly, and slot 0 stays unused.
constexpr int kPortMax = 255;
constexpr std::string_view kPortPrefix = "IFCAN";
// The only named rate codes IsValidConfig accepts; any baudrate with the kBaudRateBtr bit set is
// accepted without this list. kInitialConfig starts at 295.
constexpr std::array<uint32_t, 9> kBaudRateCodes{10020, 7459, 3876, 3364, 2358, 1338, 570, 295, 39};
// What a port reports before anything configures it: normal mode at 500 kbit/s, and the
// board's filter words, which callers pass back as they read them.
constexpr IfCAN_Config kInitialConfig{kNormalMode, {1, 0, 0xFFFFFFFFu, 0, 0xFFFFFFFFu}, 295};

// The description keys of the nine port-information fields, in the record's order.
constexpr std::array<std::string_view, 9> kInfoKeys{"struct_length", "vendor_id",      "device_id",
                                                    "subsystem_id",  "revision_id",    "board_id",
                                                    "model_number",  "channel_number", "physical_layer"};

// One described port. The handle is nonzero only while the port is open, and replay reads the
// frames of common.source.
struct Port {
    uint32_t number = 0;
    IfCAN_PortInfo info{};
    canbus::DeviceCommon common;
    IfCAN_Config config = kInitialConfig;
    int32_t handle = 0;  // 0 while closed
    canbus::Replay replay;
};

// Rebuilt whole when the description changes. next_handle only grows, so a reopened port gets a
// new handle and the handle of a closed port stops matching.
struct State : canbus::BusState {
    std::vector<Port> ports;
    // Holds the position plus one, so 0 means the number was not described.
    std::array<std::size_t, kPortMax + 1> by_number{};  // port number -> position in `ports` + 1
    int32_t next_handle = 1;
};

// Error and remote frames in a log are dropped at load, since reads never deliver them.
bool Delivers(const canbus::LogFrame& frame) { return !frame.error && !frame.remote; }

// Only these three calls may be named by a section's fail key.
const canbus::VendorRules kRules{
    {1, kClockWrapUs}, {"CanOpenPort", "CanGetPortInformation", "CanGetConfig"}, &Delivers};

// Each [interface] section becomes a port. A section is dropped when its keys fail, when it has no
// port, or when its port number is already taken.
void Load(const canbus::DescriptionFile& file, const canbus::Diagnostics& diagnostics, State& state) {
    for (const canbus::Section& section : file.sections) {
        if (section.name != "interface") continue;
        Port port;
        // struct_length defaults to 36 and the other fields to 0 unless keys set them.
        std::array<uint32_t, 9> info{36};
        auto common = canbus::ReadDeviceSection(file, section, kRules, diagnostics, [&](const canbus::Entry& e) {
            if (e.key == "port") {
                const auto number = canbus::ParseNumber(e.value, kPortMax);
                if (!number || *number == 0) return canbus::BadValue("port must be a number from 1 to 255");
                port.number = static_cast<uint32_t>(*number);
                return canbus::KeyResult{};
            }
            const auto field = std::find(kInfoKeys.begin(), kInfoKeys.end(), e.key);
            if (field == kInfoKeys.end()) return canbus::UnknownKey();
            const auto value = canbus::ParseNumber(e.value, UINT32_MAX);
            if (!value) return canbus::BadValue(e.key + " must be a 32-bit number");
            // The field's position in kInfoKeys picks the slot; for example, "board_id" fills slot
            // 5.
            info[static_cast<size_t>(field - kInfoKeys.begin())] = static_cast<uint32_t>(*value);
            return canbus::KeyResult{};
        });
        if (!common) continue;
        if (port.number == 0) {
            diagnostics.Report(file.path, section.line, "[interface] needs a port");
            continue;
        }
        // The first section with a number wins, and later ones are reported and dropped.
        if (state.by_number[port.number] != 0) {
            diagnostics.Report(file.path, section.line, canbus::Format("port %u is described twice", port.number));
            continue;
        }
        static_assert(sizeof info == sizeof port.info);
        // Relies on the record holding nine 32-bit fields in kInfoKeys order; the assertion above
        // checks only the total size.
        std::memcpy(&port.info, info.data(), sizeof port.info);
        port.common = std::move(*common);
        // Built after common moves into the port, so the replay uses the port's own shared source.
        port.replay = canbus::Replay(port.common.source, kRules.clock);
        state.ports.push_back(std::move(port));
        // Set after push_back, so size() is the new position plus one.
        state.by_number[state.ports.back().number] = state.ports.size();
    }
}

// One driver per process, created on the first call; "libIFCan" prefixes its diagnostics.
canbus::Driver<State>& Bus() {
    static canbus::Driver<State> driver("libIFCan", &Load);
    return driver;
}

Port* ByHandle(State& state, int32_t handle) {
    // Closed ports hold 0, so handles below 1 could only match a closed port and are rejected at
    // once.
    if (handle < 1) return nullptr;
    for (Port& port : state.ports)
        if (port.handle == handle) return &port;
    return nullptr;
}

std::string DeviceName(const Port* port) { return port ? canbus::Format("ifcan:%u", port->number) : "-"; }

// "IFCAN" followed by 1 .. 255 in plain decimal; 0 for any other name.
uint32_t PortNumber(const char* name) {
    if (!name) return 0;
    const std::string_view text(name);
    if (!text.starts_with(kPortPrefix)) return 0;
    const std::string_view digits = text.substr(kPortPrefix.size());
    // A leading zero is rejected, so "IFCAN07" gives 0. "IFCAN256" exceeds kPortMax and also gives
    // 0, while "IFCAN12" gives 12.
    if (digits.empty() || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return static_cast<uint32_t>(canbus::ParseNumber(digits, kPortMax).value_or(0));
}

bool IsValidConfig(const IfCAN_Config& config) {
    // Only the listen-only and FIFO-send bits may be set; any other mode bit rejects the config.
    const bool mode_ok = (config.mode & ~(kListenOnlyMode | kFifoSendMode)) == 0;
    const bool rate_ok =
        (config.baudrate & kBaudRateBtr) != 0 ||
        std::find(kBaudRateCodes.begin(), kBaudRateCodes.end(), config.baudrate) != kBaudRateCodes.end();
    return mode_ok && rate_ok;
}

// Runs a call on an open port: an unknown handle answers kErrorInvalidHandle, a missing
// record kErrorInvalidParameter; the call is recorded.
template <class Work>
int32_t OnPort(const char* function, int32_t handle, const void* record, Work&& work) {
    // Calls on handles never refresh; only CanOpenPort reads a changed description, which drops
    // every open handle.
    return Bus().Run(false, [&](State& state) {
        Port* port = ByHandle(state, handle);
        std::string arguments = canbus::Format("handle=%d", handle);
        // The handle is checked before the record, so a bad handle with a null pointer answers
        // kErrorInvalidHandle. Every outcome is recorded.
        const int32_t result = !port ? kErrorInvalidHandle : !record ? kErrorInvalidParameter : work(*port, arguments);
        state.calls.Record(function, DeviceName(port), arguments, result);
        return result;
    });
}

}  // namespace

int32_t CanOpenPort(const char* name) {
    return Bus().Run(true, [&](State& state) {
        const uint32_t number = PortNumber(name);
        // An unparsable name or an undescribed number leaves port null, which answers
        // kInvalidPort.
        Port* port = number ? (state.by_number[number] ? &state.ports[state.by_number[number] - 1] : nullptr) : nullptr;
        int32_t result = kInvalidPort;
        // An open port or a configured failure also answers kInvalidPort, and no handle is used up
        // then.
        if (port && port->handle == 0 && !port->common.Fails("CanOpenPort")) {
            port->handle = result = state.next_handle++;
        }
        // The device name comes from the parsed number, so opens of undescribed ports are still
        // logged against that port.
        state.calls.Record("CanOpenPort", number ? canbus::Format("ifcan:%u", number) : "-",
                           canbus::Format("name=%s", name ? name : "(none)"), result);
        return result;
    });
}

int32_t CanGetPortInformation(int32_t handle, IfCAN_PortInfo* info) {
    return OnPort("CanGetPortInformation", handle, info, [&](Port& port, std::string&) {
        if (port.common.Fails("CanGetPortInformation")) return kErrorNotReady;
        *info = port.info;
        return kSuccess;
    });
}

int32_t CanGetConfig(int32_t handle, IfCAN_Config* config) {
    return OnPort("CanGetConfig", handle, config, [&](Port& port, std::string&) {
        if (port.common.Fails("CanGetConfig")) return kErrorNotReady;
        *config = port.config;
        return kSuccess;
    });
}

int32_t CanSetConfig(int32_t handle, const IfCAN_Config* config) {
    return OnPort("CanSetConfig", handle, config, [&](Port& port, std::string& arguments) {
        // The arguments are extended before validation, so rejected configs appear in the call log
        // with their values.
        arguments += canbus::Format(" mode=%u baudrate=%u", config->mode, config->baudrate);
        if (!IsValidConfig(*config)) return kErrorInvalidParameter;
        port.config = *config;
        return kSuccess;
    });
}

int32_t CanActivate(int32_t handle) {
    // There is no record here, so &handle, never null, is passed to pass the record check.
    return OnPort("CanActivate", handle, &handle, [&](Port& port, std::string&) {
        // Activating a port that is already running does not restart its replay.
        if (!port.replay.Running()) port.replay.Start(canbus::NowUs());
        return kSuccess;
    });
}

int32_t CanDeactivate(int32_t handle) {
    return OnPort("CanDeactivate", handle, &handle, [&](Port& port, std::string&) {
        port.replay.Stop();
        return kSuccess;
    });
}

int32_t CanClosePort(int32_t handle) {
    return OnPort("CanClosePort", handle, &handle, [&](Port& port, std::string&) {
        // The config is kept, so a reopened port reports the last one set.
        port.replay.Stop();
        port.handle = 0;
        return kSuccess;
    });
}

// Unlike the other handle calls, this one does not go through OnPort and is not recorded in the
// call log. It returns at most one frame whatever *count allows.
int32_t CanReceiveMessage(int32_t handle, IfCAN_Message* message, int32_t* count) {
    return Bus().Run(false, [&](State& state) {
        Port* port = ByHandle(state, handle);
        if (!port) return kErrorInvalidHandle;
        if (!message || !count || *count < 1) return kErrorInvalidParameter;
        *count = 0;
        if (!port->replay.Running()) return kErrorNotReady;
        uint32_t stamp = 0;
        const canbus::LogFrame* frame = port->replay.Next(canbus::NowUs(), stamp);
        if (!frame) return kErrorBufferIsEmpty;
        message->length = frame->length;
        message->reserved = 0;
        message->id = frame->id | (frame->extended ? kExtendedFrame : 0);
        // Copies the whole data array whatever the frame length, so bytes past length come from
        // the log frame as stored.
        std::memcpy(message->data, frame->data.data(), sizeof message->data);
        message->timestamp = static_cast<int32_t>(stamp);
        *count = 1;
        return kSuccess;
    });
}
