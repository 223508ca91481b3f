// The CANUSB adapter library on the virtual bus.
#include "platform/candrivers/canusbdrv.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/candrivers/device_section.h"
#include "platform/candrivers/driver.h"

namespace {

using namespace canusbdrv;

// A serial must have 7 to 31 characters, checked by IsSerialText. kVersionMax is the longest
// version text a section may give.
constexpr size_t kSerialMin = 7;
constexpr size_t kSerialMax = 31;
constexpr size_t kVersionMax = 63;

// One [canusb] section. handle is nonzero only while the adapter is open, so an adapter has at
// most one open at a time. replay is built once in Load and restarted by each canusb_Open.
struct Adapter {
    std::string serial;
    std::string version;
    canbus::DeviceCommon common;
    int32_t handle = 0;  // 0 while closed
    canbus::Replay replay;
};

struct State : canbus::BusState {
    std::vector<Adapter> adapters;
    // next_listed is the cursor shared by canusb_getFirstAdapter and canusb_getNextAdapter.
    // next_handle starts at 1 and only grows, so 0 can mean closed and no handle number comes back
    // after a close.
    size_t next_listed = 0;
    int32_t next_handle = 1;
};

// Error frames are left out; CANMsg has flags for extended and remote frames only.
bool Delivers(const canbus::LogFrame& frame) { return !frame.error; }

// The listed call names are exactly the three calls below that ask common.Fails whether to fail.
const canbus::VendorRules kRules{
    {1000, kClockWrapMs}, {"canusb_Open", "canusb_VersionInfo", "canusb_Close"}, &Delivers};

// Printable characters other than the space: "ABC 1234" fails, and so does "ABC123", which is too
// short.
bool IsSerialText(const std::string& text) {
    return text.size() >= kSerialMin && text.size() <= kSerialMax &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
}

void Load(const canbus::DescriptionFile& file, const canbus::Diagnostics& diagnostics, State& state) {
    for (const canbus::Section& section : file.sections) {
        if (section.name != "canusb") continue;
        Adapter adapter;
        auto common = canbus::ReadDeviceSection(file, section, kRules, diagnostics, [&](const canbus::Entry& e) {
            if (e.key == "serial") {
                if (!IsSerialText(e.value)) return canbus::BadValue("serial must have 7 to 31 characters, no blanks");
                adapter.serial = e.value;
            } else if (e.key == "version") {
                if (e.value.size() > kVersionMax) return canbus::BadValue("version must have at most 63 bytes");
                adapter.version = e.value;
            } else {
                return canbus::UnknownKey();
            }
            return canbus::KeyResult{};
        });
        if (!common) continue;
        // A serial is required. With duplicate serials, the first section keeps the adapter.
        if (adapter.serial.empty()) {
            diagnostics.Report(file.path, section.line, "[canusb] needs a serial");
            continue;
        }
        const bool taken = std::any_of(state.adapters.begin(), state.adapters.end(),
                                       [&](const Adapter& a) { return a.serial == adapter.serial; });
        if (taken) {
            diagnostics.Report(file.path, section.line, "serial " + adapter.serial + " is described twice");
            continue;
        }
        adapter.common = std::move(*common);
        adapter.replay = canbus::Replay(adapter.common.source, kRules.clock);
        state.adapters.push_back(std::move(adapter));
    }
}

canbus::Driver<State>& Bus() {
    static canbus::Driver<State> driver("libcanusbdrv", &Load);
    return driver;
}

Adapter* ByHandle(State& state, int32_t handle) {
    // Closed adapters hold handle 0, so refusing anything below 1 keeps them from matching.
    if (handle < 1) return nullptr;
    for (Adapter& adapter : state.adapters)
        if (adapter.handle == handle) return &adapter;
    return nullptr;
}

std::string DeviceName(const Adapter* adapter) { return adapter ? "canusb:" + adapter->serial : "-"; }

// Writes the next listed adapter's serial; its result is `found` or 0 after the last adapter.
int32_t ListNext(State& state, char* serial, uint32_t size, int32_t found) {
    if (!serial || size == 0) return kErrorInvalidParam;
    serial[0] = '\0';
    if (state.next_listed >= state.adapters.size()) return 0;
    const std::string& text = state.adapters[state.next_listed].serial;
    if (text.size() >= size) return kErrorInvalidParam;
    std::memcpy(serial, text.c_str(), text.size() + 1);
    ++state.next_listed;
    return found;
}

// Kilobits per second as the library's texts name them ("500"), or the two bus-timing bytes ("0x00:0x1C").
bool IsBitRateText(const char* text) {
    static const char* const kRates[] = {"10", "20", "50", "100", "125", "250", "500", "800", "1000"};
    if (std::any_of(std::begin(kRates), std::end(kRates), [&](const char* r) { return std::strcmp(r, text) == 0; }))
        return true;
    const std::string_view btr(text);
    const auto colon = btr.find(':');
    if (colon == std::string_view::npos) return false;
    auto is_byte = [](std::string_view part) {
        if (part.starts_with("0x") || part.starts_with("0X")) part.remove_prefix(2);
        return !part.empty() && part.size() <= 2 && std::all_of(part.begin(), part.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        });
    };
    return is_byte(btr.substr(0, colon)) && is_byte(btr.substr(colon + 1));
}

}  // namespace

// Resets the cursor, then answers the number of adapters for the first one. With three adapters,
// this call returns 3, the next two canusb_getNextAdapter calls return 1, and a further call
// returns 0. With none it returns 0.
int32_t canusb_getFirstAdapter(char* serial, uint32_t size) {
    return Bus().Run(true, [&](State& state) {
        state.next_listed = 0;
        return ListNext(state, serial, size, static_cast<int32_t>(state.adapters.size()));
    });
}

int32_t canusb_getNextAdapter(char* serial, uint32_t size) {
    return Bus().Run(false, [&](State& state) { return ListNext(state, serial, size, 1); });
}

// A null serial, a null bitrate or an unknown bitrate text gives kErrorInvalidParam. An unknown
// serial, an adapter already open or a configured failure gives kErrorOpenSubsystem. The
// acceptance code, mask and flags are only logged, and no frames are filtered by them. The replay
// starts here; no separate bus-on call exists.
int32_t canusb_Open(const char* serial, const char* bitrate, uint32_t acceptance_code, uint32_t acceptance_mask,
                    uint32_t flags) {
    return Bus().Run(true, [&](State& state) {
        Adapter* adapter = nullptr;
        int32_t result = kErrorInvalidParam;
        if (serial && bitrate && IsBitRateText(bitrate)) {
            auto found = std::find_if(state.adapters.begin(), state.adapters.end(),
                                      [&](const Adapter& a) { return a.serial == serial; });
            adapter = found == state.adapters.end() ? nullptr : &*found;
            result = kErrorOpenSubsystem;
            if (adapter && adapter->handle == 0 && !adapter->common.Fails("canusb_Open")) {
                adapter->handle = result = state.next_handle++;
                adapter->replay.Start(canbus::NowUs());
            }
        }
        // An unknown serial is logged under the text that was asked for.
        state.calls.Record("canusb_Open", adapter ? DeviceName(adapter) : "canusb:" + std::string(serial ? serial : ""),
                           canbus::Format("bitrate=%s code=0x%08X mask=0x%08X flags=%u", bitrate ? bitrate : "(none)",
                                          acceptance_code, acceptance_mask, flags),
                           result);
        return result;
    });
}

// A handle that is not open wins over a null buffer. The version is copied with its terminator.
int32_t canusb_VersionInfo(int32_t handle, char* version) {
    return Bus().Run(false, [&](State& state) {
        Adapter* adapter = ByHandle(state, handle);
        int32_t result = kErrorNotOpen;
        if (adapter && !version) {
            result = kErrorInvalidParam;
        } else if (adapter && adapter->common.Fails("canusb_VersionInfo")) {
            result = kErrorCommandSubsystem;
        } else if (adapter) {
            std::memcpy(version, adapter->version.c_str(), adapter->version.size() + 1);
            result = kOk;
        }
        state.calls.Record("canusb_VersionInfo", DeviceName(adapter), canbus::Format("handle=%d", handle), result);
        return result;
    });
}

// Not written to the call log. The handle is checked before msg.
int32_t canusb_Read(int32_t handle, CANMsg* msg) {
    return Bus().Run(false, [&](State& state) {
        Adapter* adapter = ByHandle(state, handle);
        if (!adapter) return kErrorNotOpen;
        if (!msg) return kErrorInvalidParam;
        uint32_t stamp = 0;
        const canbus::LogFrame* frame = adapter->replay.Next(canbus::NowUs(), stamp);
        if (!frame) return kErrorNoMessage;
        msg->id = frame->id;
        msg->timestamp = stamp;
        msg->flags = static_cast<uint8_t>((frame->extended ? kFlagExtended : 0) | (frame->remote ? kFlagRemote : 0));
        msg->len = frame->length;
        std::memcpy(msg->data, frame->data.data(), sizeof msg->data);
        return kOk;
    });
}

// The adapter is closed and its replay stopped before Fails is asked. A close set to fail still
// reports kErrorCommandSubsystem, but it leaves the adapter closed and able to be opened again.
int32_t canusb_Close(int32_t handle) {
    return Bus().Run(false, [&](State& state) {
        Adapter* adapter = ByHandle(state, handle);
        int32_t result = kErrorNotOpen;
        if (adapter) {
            adapter->handle = 0;
            adapter->replay.Stop();
            result = adapter->common.Fails("canusb_Close") ? kErrorCommandSubsystem : kOk;
        }
        state.calls.Record("canusb_Close", DeviceName(adapter), canbus::Format("handle=%d", handle), result);
        return result;
    });
}
