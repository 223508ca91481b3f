#pragma once
// Opening a described device of each vendor as a receive session does, and reading its frames
// through the vendor's read call into one common form.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "can/driver_api.h"

namespace cantest {

enum class Vendor { Canusb, Interface, Kvaser };

inline const char* VendorName(Vendor vendor) {
    switch (vendor) {
        case Vendor::Canusb: return "CANUSB";
        case Vendor::Interface: return "Interface";
        case Vendor::Kvaser: return "Kvaser";
    }
    return "";
}

struct Received {
    uint32_t id = 0;
    bool extended = false;
    bool remote = false;
    bool error = false;
    uint32_t length = 0;
    std::array<uint8_t, 8> data{};
    uint32_t stamp = 0;  // as the vendor counts: ms, or µs on the Interface board

    bool operator==(const Received&) const = default;
};

// The first device of each vendor in the descriptions of these tests: CANUSB "SER00001",
// Interface port 1, Kvaser channel 0. Opened and receiving; closed again at the end.
class OpenDevice {
public:
    explicit OpenDevice(Vendor vendor) : vendor_(vendor) {
        switch (vendor) {
            case Vendor::Canusb: handle_ = can::canusb_Open("SER00001", "500", 0, 0xFFFFFFFF, 1); break;
            case Vendor::Interface:
                handle_ = can::CanOpenPort("IFCAN1");
                can::CanActivate(handle_);
                break;
            case Vendor::Kvaser:
                handle_ = can::canOpenChannel(0, 128);
                can::canBusOn(handle_);
                break;
        }
    }
    ~OpenDevice() {
        switch (vendor_) {
            case Vendor::Canusb: can::canusb_Close(handle_); break;
            case Vendor::Interface:
                can::CanDeactivate(handle_);
                can::CanClosePort(handle_);
                break;
            case Vendor::Kvaser:
                can::canBusOff(handle_);
                can::canClose(handle_);
                break;
        }
    }
    OpenDevice(const OpenDevice&) = delete;
    OpenDevice& operator=(const OpenDevice&) = delete;

    int32_t Handle() const { return handle_; }

    std::optional<Received> Read() const {
        Received r;
        switch (vendor_) {
            case Vendor::Canusb: {
                CANMsg msg{};
                if (can::canusb_Read(handle_, &msg) != 1) return std::nullopt;
                r.id = msg.id;
                r.extended = (msg.flags & 0x80) != 0;
                r.remote = (msg.flags & 0x40) != 0;
                r.length = msg.len;
                std::copy(std::begin(msg.data), std::end(msg.data), r.data.begin());
                r.stamp = msg.timestamp;
                return r;
            }
            case Vendor::Interface: {
                IfCAN_Message msg{};
                int32_t count = 1;
                if (can::CanReceiveMessage(handle_, &msg, &count) != 0) return std::nullopt;
                r.id = msg.id & 0x1FFFFFFF;
                r.extended = (msg.id & 0x80000000u) != 0;
                r.length = msg.length;
                std::copy(std::begin(msg.data), std::end(msg.data), r.data.begin());
                r.stamp = static_cast<uint32_t>(msg.timestamp);
                return r;
            }
            case Vendor::Kvaser: {
                int32_t id = 0;
                uint32_t length = 0, flags = 0, time = 0;
                if (can::canRead(handle_, &id, r.data.data(), &length, &flags, &time) != 0) return std::nullopt;
                r.id = static_cast<uint32_t>(id);
                r.extended = (flags & 4) != 0;
                r.remote = (flags & 1) != 0;
                r.error = (flags & 32) != 0;
                r.length = length;
                r.stamp = time;
                return r;
            }
        }
        return std::nullopt;
    }

private:
    Vendor vendor_;
    int32_t handle_ = -1;
};

// A description with the first device of each vendor, all playing `log` with the given keys.
inline std::string OneDeviceEach(const std::string& keys) {
    return "[canusb]\nserial = SER00001\n" + keys + "\n[interface]\nport = 1\n" + keys + "\n[kvaser]\nchannel = 0\n" +
           keys + "\n";
}

}  // namespace cantest
