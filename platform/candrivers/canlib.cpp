// The Kvaser CANlib library on the virtual bus.
#include "platform/candrivers/canlib.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/candrivers/device_section.h"
#include "platform/candrivers/driver.h"

namespace {

using namespace canlib;

// Highest channel number a [kvaser] section may give, so "channel = 64" is refused.
// canGetNumberOfChannels can therefore answer at most 64.
constexpr uint64_t kChannelMax = 63;
constexpr size_t kNameMax = 63;

// One [kvaser] section of the bus description. number stays -1 until a "channel" key sets it, and
// Load drops any section that leaves it so. serial, firmware and ean hold the 64-bit values that
// canGetChannelData hands out.
struct Channel {
    int32_t number = -1;
    std::string name;
    uint64_t serial = 0;
    uint64_t firmware = 0;
    uint64_t ean = 0;
    canbus::DeviceCommon common;
};

// One canOpenChannel result. Every open gets its own Replay, so canBusOn, canBusOff and canRead on
// one handle never move another handle on the same channel.
struct Handle {
    // Points into State::channels. ByHandle refuses a handle whose channel is null, which is how
    // canClose makes a handle invalid.
    const Channel* channel = nullptr;  // nullptr once closed
    canbus::Replay replay;
};

struct State : canbus::BusState {
    std::vector<Channel> channels;
    // Grows by one on each successful open and never shrinks, so a closed handle's number is not
    // handed out again.
    std::vector<Handle> handles;  // a handle is its position
};

// Every logged frame counts here, error frames included; canRead reports those with
// canMSG_ERROR_FRAME.
bool Delivers(const canbus::LogFrame&) { return true; }

// The listed call names are exactly the two calls in this file that ask common.Fails whether to
// fail.
const canbus::VendorRules kRules{{1000, kClockWrapMs}, {"canOpenChannel", "canGetChannelData"}, &Delivers};

// "3.1.537": major and minor (16 bits each) in the high word, the build in the low word.
std::optional<uint64_t> ParseFirmware(std::string_view text) {
    uint64_t parts[3] = {};
    const uint64_t limits[3] = {0xFFFF, 0xFFFF, 0xFFFFFFFF};
    for (int i = 0; i < 3; ++i) {
        const auto dot = i < 2 ? text.find('.') : text.size();
        if (dot == std::string_view::npos) return std::nullopt;
        const auto part = canbus::ParseNumber(text.substr(0, dot), limits[i]);
        // Each part must be written without a "0x" prefix; a whole value in hexadecimal goes
        // through ParseCardValue instead.
        if (!part || text.substr(0, dot).starts_with("0x")) return std::nullopt;
        parts[i] = *part;
        text.remove_prefix(std::min(text.size(), dot + 1));
    }
    // "3.1.537" becomes 3 << 48 | 1 << 32 | 537 = 0x0003000100000219.
    return parts[0] << 48 | parts[1] << 32 | parts[2];
}

// "73-30130-00683-2": the EAN's digits as hexadecimal digits, 5 + 5 + 5 + 1 of them.
std::optional<uint64_t> ParseEan(std::string_view text) {
    const size_t widths[4] = {5, 5, 5, 1};
    std::string digits;
    for (int i = 0; i < 4; ++i) {
        const auto dash = i < 3 ? text.find('-') : text.size();
        if (dash == std::string_view::npos) return std::nullopt;
        const std::string_view group = text.substr(0, dash);
        if (group.empty() || group.size() > widths[i] || (i > 0 && group.size() != widths[i]) ||
            !std::all_of(group.begin(), group.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        digits += std::string(widths[i] - group.size(), '0') + std::string(group);
        text.remove_prefix(std::min(text.size(), dash + 1));
    }
    uint64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

// A 64-bit value in its own notation, or as a "0x" hexadecimal number.
std::optional<uint64_t> ParseCardValue(std::string_view text, std::optional<uint64_t> (*own)(std::string_view)) {
    if (text.starts_with("0x") || text.starts_with("0X")) return canbus::ParseNumber(text, UINT64_MAX);
    return own(text);
}

std::optional<uint64_t> ParseSerial(std::string_view text) { return canbus::ParseNumber(text, UINT64_MAX); }

// For each [kvaser] section, ReadDeviceSection hands every key to the lambda, which answers
// KeyResult, BadValue or UnknownKey. The section is then kept only if its common part was read, it
// named a channel, and no earlier section took that number.
void Load(const canbus::DescriptionFile& file, const canbus::Diagnostics& diagnostics, State& state) {
    for (const canbus::Section& section : file.sections) {
        if (section.name != "kvaser") continue;
        Channel channel;
        auto common = canbus::ReadDeviceSection(file, section, kRules, diagnostics, [&](const canbus::Entry& e) {
            struct CardValue {
                const char* key;
                uint64_t* target;
                std::optional<uint64_t> (*parse)(std::string_view);
                const char* reason;
            };
            // Rebuilt for each key, pointing into this section's channel. The three keys share one
            // path: parse, report the reason on failure, or store through target.
            const CardValue values[] = {
                {"serial", &channel.serial, &ParseSerial, "serial must be a number"},
                {"firmware", &channel.firmware, &ParseFirmware, "firmware must read like 3.1.537"},
                {"ean", &channel.ean, &ParseEan, "ean must read like 73-30130-00683-2"},
            };
            if (e.key == "channel") {
                const auto number = canbus::ParseNumber(e.value, kChannelMax);
                if (!number) return canbus::BadValue("channel must be a number from 0 to 63");
                channel.number = static_cast<int32_t>(*number);
                return canbus::KeyResult{};
            }
            if (e.key == "name") {
                if (e.value.size() > kNameMax) return canbus::BadValue("name must have at most 63 bytes");
                channel.name = e.value;
                return canbus::KeyResult{};
            }
            for (const CardValue& v : values) {
                if (e.key != v.key) continue;
                const auto value = ParseCardValue(e.value, v.parse);
                if (!value) return canbus::BadValue(v.reason);
                *v.target = *value;
                return canbus::KeyResult{};
            }
            return canbus::UnknownKey();
        });
        // A section whose common part was not read adds no channel at all.
        if (!common) continue;
        if (channel.number < 0) {
            diagnostics.Report(file.path, section.line, "[kvaser] needs a channel");
            continue;
        }
        // Duplicate numbers: the first section keeps the channel, and each later one is reported
        // and dropped.
        const bool taken = std::any_of(state.channels.begin(), state.channels.end(),
                                       [&](const Channel& c) { return c.number == channel.number; });
        if (taken) {
            diagnostics.Report(file.path, section.line,
                               canbus::Format("channel %d is described twice", channel.number));
            continue;
        }
        channel.common = std::move(*common);
        state.channels.push_back(std::move(channel));
    }
}

// Made on the first call from any exported function and shared by all of them for the rest of the
// process.
canbus::Driver<State>& Bus() {
    static canbus::Driver<State> driver("libcanlib32", &Load);
    return driver;
}

// A linear search over the sections. Numbers need not be contiguous, so a number below the count
// from canGetNumberOfChannels may still give null.
const Channel* ByNumber(const State& state, int32_t number) {
    for (const Channel& channel : state.channels)
        if (channel.number == number) return &channel;
    return nullptr;
}

// Null for a negative handle, one past the list, or one that canClose has emptied.
Handle* ByHandle(State& state, int32_t handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= state.handles.size()) return nullptr;
    Handle& h = state.handles[static_cast<size_t>(handle)];
    return h.channel ? &h : nullptr;
}

// The device column of the call log: "kvaser:3" for channel 3, or "-" when there is none.
std::string DeviceName(const Channel* channel) { return channel ? canbus::Format("kvaser:%d", channel->number) : "-"; }

// Runs a call on an open handle (canERR_INVHANDLE otherwise) and records it.
template <class Work>
int32_t OnHandle(const char* function, int32_t handle, Work&& work) {
    return Bus().Run(false, [&](State& state) {
        Handle* h = ByHandle(state, handle);
        const std::string device = DeviceName(h ? h->channel : nullptr);
        std::string arguments = canbus::Format("handle=%d", handle);
        const int32_t result = h ? work(*h, arguments) : canERR_INVHANDLE;
        state.calls.Record(function, device, arguments, result);
        return result;
    });
}

// The buffer must hold the terminator too. A four-byte name needs size 5, and an empty name with
// size 0 is refused.
int32_t CopyText(const std::string& text, void* buffer, uint32_t size) {
    if (text.size() >= size) return canERR_BUFFER_TOO_SMALL;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return canOK;
}

// Writes exactly eight bytes; any bytes of a larger buffer after those are left as they were.
int32_t CopyValue(uint64_t value, void* buffer, uint32_t size) {
    if (size < sizeof value) return canERR_BUFFER_TOO_SMALL;
    std::memcpy(buffer, &value, sizeof value);  // little-endian: low word first
    return canOK;
}

}  // namespace

// Only leaves a line in the call log; the description is loaded by the shared driver itself.
void canInitializeLibrary() {
    Bus().Run(true, [](State& state) { state.calls.Record("canInitializeLibrary", "-", "", canOK); });
}

// The count is the highest described number plus one, not the number of sections. With channels 0
// and 5 it is 6; with none it is 0.
int32_t canGetNumberOfChannels(int32_t* count) {
    return Bus().Run(true, [&](State& state) {
        if (!count) return canERR_PARAM;
        int32_t highest = -1;
        for (const Channel& channel : state.channels) highest = std::max(highest, channel.number);
        *count = highest + 1;
        state.calls.Record("canGetNumberOfChannels", "-", canbus::Format("count=%d", *count), canOK);
        return canOK;
    });
}

// An undescribed channel gives canERR_NOTFOUND, and one set to fail "canOpenChannel" gives
// canERR_HARDWARE. flags is only logged.
int32_t canOpenChannel(int32_t channel, int32_t flags) {
    return Bus().Run(true, [&](State& state) {
        const Channel* c = ByNumber(state, channel);
        int32_t result = canERR_NOTFOUND;
        if (c && c->common.Fails("canOpenChannel")) {
            result = canERR_HARDWARE;
        } else if (c) {
            // The handle is the slot's index before the push, so the first open returns 0 and the
            // next returns 1, even on the same channel.
            result = static_cast<int32_t>(state.handles.size());
            state.handles.push_back({c, canbus::Replay(c->common.source, kRules.clock)});
        }
        // An unknown channel is still logged under the number asked for.
        state.calls.Record("canOpenChannel", c ? DeviceName(c) : canbus::Format("kvaser:%d", channel),
                           canbus::Format("flags=%d", flags), result);
        return result;
    });
}

// Works on a channel number with no open handle. The checks come in order: unknown channel, then
// null buffer, then configured failure, then the item. Any other item gives canERR_NOT_SUPPORTED.
int32_t canGetChannelData(int32_t channel, int32_t item, void* buffer, uint32_t size) {
    return Bus().Run(false, [&](State& state) {
        const Channel* c = ByNumber(state, channel);
        int32_t result = canERR_NOTFOUND;
        if (c && !buffer) {
            result = canERR_PARAM;
        } else if (c && c->common.Fails("canGetChannelData")) {
            result = canERR_HARDWARE;
        } else if (c) {
            switch (item) {
                case canCHANNELDATA_CHANNEL_NAME: result = CopyText(c->name, buffer, size); break;
                case canCHANNELDATA_CARD_SERIAL_NO: result = CopyValue(c->serial, buffer, size); break;
                case canCHANNELDATA_CARD_FIRMWARE_REV: result = CopyValue(c->firmware, buffer, size); break;
                case canCHANNELDATA_CARD_UPC_NO: result = CopyValue(c->ean, buffer, size); break;
                default: result = canERR_NOT_SUPPORTED;
            }
        }
        state.calls.Record("canGetChannelData", c ? DeviceName(c) : canbus::Format("kvaser:%d", channel),
                           canbus::Format("item=%d size=%u", item, size), result);
        return result;
    });
}

int32_t canSetBusParams(int32_t handle, int32_t bitrate, uint32_t tseg1, uint32_t tseg2, uint32_t sjw, uint32_t samples,
                        uint32_t syncmode) {
    return OnHandle("canSetBusParams", handle, [&](Handle&, std::string& arguments) {
        arguments += canbus::Format(" bitrate=%d tseg1=%u tseg2=%u sjw=%u samples=%u syncmode=%u", bitrate, tseg1,
                                    tseg2, sjw, samples, syncmode);
        // Either a predefined rate or bits per second from 1 to 1000000. The timing values are
        // only logged.
        const bool predefined = bitrate >= canBITRATE_10K && bitrate <= canBITRATE_1M;
        return predefined || (bitrate > 0 && bitrate <= 1000000) ? canOK : canERR_PARAM;
    });
}

int32_t canSetBusOutputControl(int32_t handle, uint32_t driver) {
    return OnHandle("canSetBusOutputControl", handle, [&](Handle&, std::string& arguments) {
        arguments += canbus::Format(" driver=%u", driver);
        // Only these four modes pass, and none of them changes what canRead returns.
        const bool known = driver == canDRIVER_OFF || driver == canDRIVER_SILENT || driver == canDRIVER_NORMAL ||
                           driver == canDRIVER_SELFRECEPTION;
        return known ? canOK : canERR_PARAM;
    });
}

int32_t canBusOn(int32_t handle) {
    return OnHandle("canBusOn", handle, [](Handle& h, std::string&) {
        // A second canBusOn leaves a running replay and its clock as they are.
        if (!h.replay.Running()) h.replay.Start(canbus::NowUs());
        return canOK;
    });
}

int32_t canBusOff(int32_t handle) {
    return OnHandle("canBusOff", handle, [](Handle& h, std::string&) {
        h.replay.Stop();
        return canOK;
    });
}

int32_t canClose(int32_t handle) {
    return OnHandle("canClose", handle, [](Handle& h, std::string&) {
        // Resets the slot to an empty Handle, so its number stays invalid. Its replay goes with
        // it.
        h = Handle{};
        return canOK;
    });
}

// Not written to the call log. The handle is checked before the pointers, so a bad handle with
// null pointers gives canERR_INVHANDLE.
int32_t canRead(int32_t handle, int32_t* id, void* data, uint32_t* length, uint32_t* flags, uint32_t* time) {
    return Bus().Run(false, [&](State& state) {
        Handle* h = ByHandle(state, handle);
        if (!h) return canERR_INVHANDLE;
        if (!id || !data || !length || !flags || !time) return canERR_PARAM;
        uint32_t stamp = 0;
        const canbus::LogFrame* frame = h->replay.Next(canbus::NowUs(), stamp);
        if (!frame) return canERR_NOMSG;
        // An error frame carries no identifier or data of its own.
        static constexpr canbus::LogFrame kErrorFrame{};
        // An error frame comes out with id 0, length 0, zero data and only canMSG_ERROR_FRAME in
        // the flags.
        const canbus::LogFrame& f = frame->error ? kErrorFrame : *frame;
        *id = static_cast<int32_t>(f.id);
        // Always eight bytes, whatever the length; bytes past the length are zero in a LogFrame.
        std::memcpy(data, f.data.data(), f.data.size());
        *length = f.length;
        *flags =
            frame->error ? canMSG_ERROR_FRAME : (f.extended ? canMSG_EXT : canMSG_STD) | (f.remote ? canMSG_RTR : 0);
        *time = stamp;
        return canOK;
    });
}
