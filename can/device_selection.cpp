/*
 * Maps the user's position in the combined device list onto one vendor list and writes that
 * device's hardware text into the window. Select_Device splits the 1-based position by the three
 * find counts, taken in the fixed order CANUSB, Interface, Kvaser. The CANUSB branch opens the
 * adapter to read its version and then closes it. The Interface branch builds its text from the
 * port information the search stored. The Kvaser branch queries the channel and turns each
 * eight-byte answer into sixteen hex digits, from which the helpers cut the part number, serial
 * and firmware.
 */
#include "can/device_selection.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "can/discovery.h"
#include "can/driver_api.h"
#include "settings/elm327_info.h"

namespace {

// The values written to device.t_select_Vender; kNoVendor marks that nothing is selected.
constexpr int32_t kNoVendor = 0;
constexpr int32_t kVendorCanusb = 1;
constexpr int32_t kVendorInterface = 2;
constexpr int32_t kVendorKvaser = 3;

int32_t SelectCanusb(HardwareTextSink& window, const CANUSB& CAN_u, CAN_DB& CAN_d) {
    // The serial list counts from 1, matching the position Select_Device stored.
    CAN_d.CAN_USB_SelectSerial = CAN_d.CAN_USB_FindSerialNo(static_cast<int16_t>(CAN_d.CAN_USB_SelectNo));
    CAN_d.CAN_USB_Handle = can::canusb_Open(CAN_d.CAN_USB_SelectSerial.c_str(), CAN_u.CAN_BAUD_500K.c_str(),
                                            static_cast<uint32_t>(CAN_u.CANUSB_ACCEPTANCE_CODE_ALL),
                                            static_cast<uint32_t>(CAN_u.CANUSB_ACCEPTANCE_MASK_ALL),
                                            static_cast<uint32_t>(CAN_u.CANUSB_FLAG_TIMESTAMP));
    // A handle below 1 means the open failed: the window text stays as it was and 0 is answered.
    if (CAN_d.CAN_USB_Handle < 1) return 0;
    char buffer[64] = {};
    const auto version = static_cast<int16_t>(can::canusb_VersionInfo(CAN_d.CAN_USB_Handle, buffer));
    // strnlen keeps the read within the 64 bytes even if no NUL was written.
    CAN_d.CAN_USB_Version = std::string(buffer, strnlen(buffer, sizeof buffer));
    window.SetHardwareText(version < 1 ? "???" : CAN_d.CAN_USB_Version);
    // The adapter is closed straight away, and the close result becomes Select_Device's answer.
    return static_cast<int16_t>(can::canusb_Close(CAN_d.CAN_USB_Handle));
}

std::string InterfaceText(const CAN_DB_Interface& IfCan_d) {
    const auto p = static_cast<int16_t>(IfCan_d.Interface_CAN_SelectNo);
    // An unknown device/subsystem pair gives an empty model name, so the text starts "Interface
    // RevID:" with two spaces.
    return "Interface " + Interface_Model_Name(IfCan_d.IfCAN_info_ulDeviceID(p), IfCan_d.IfCAN_info_ulSubsystemID(p)) +
           " RevID:" + std::to_string(IfCan_d.IfCAN_info_ulRevisionID(p)) +
           " ch:" + std::to_string(IfCan_d.IfCAN_info_ulChannelNumber(p)) +
           (IfCan_d.IfCAN_info_ulPhysicalLayer(p) == 1 ? " 高速CAN対応" : "");
}

// The sixteen upper-case hexadecimal digits of a little-endian 8-byte value, high word first.
std::string HexDigits(const uint8_t (&bytes)[8]) {
    uint32_t low = 0;
    uint32_t high = 0;
    // Each half is copied in host byte order; on a little-endian host the bytes 01 00 00 00 02 00
    // 00 00 print as "0000000200000001".
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + 4, 4);
    char text[17];
    std::snprintf(text, sizeof text, "%08X%08X", high, low);
    return text;
}

uint32_t HexValue(const std::string& digits) {
    uint32_t value = 0;
    // from_chars stops at the first non-hex character and leaves value at 0 when nothing parses or
    // the number does not fit in 32 bits.
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

// "73-30130-00683-2" from the digits of the EAN value.
std::string PartNumber(const std::string& u) {
    char lead[9];
    // The first five digits are re-read as a number, so their leading zeros drop: "00049" prints
    // as "49".
    std::snprintf(lead, sizeof lead, "%X", HexValue(u.substr(0, 5)));
    // The remaining digits are copied as text with their leading zeros, in groups of five, five
    // and one.
    return std::string(lead) + "-" + u.substr(5, 5) + "-" + u.substr(10, 5) + "-" + u.substr(15, 1);
}

// "3.1.537" from the digits of the firmware value; the build reads as a signed number.
std::string Firmware(const std::string& f) {
    // The fields are 4, 4 and 8 digits long; the last is cast to int32_t, so "FFFFFFFF" reads as
    // -1.
    return std::to_string(HexValue(f.substr(0, 4))) + "." + std::to_string(HexValue(f.substr(4, 4))) + "." +
           std::to_string(static_cast<int32_t>(HexValue(f.substr(8, 8))));
}

std::string KvaserText(const KvaserCAN& kvCan_u, const CAN_DB_Kvaser& kvCan_d) {
    // KvCAN_SelectNo counts from 1 while the channel array counts from 0, so one is subtracted.
    const int32_t channel = kvCan_d.Kvaser_DevChannel(static_cast<int16_t>(kvCan_d.KvCAN_SelectNo - 1));
    // One buffer for the three queries: a query that fails leaves the previous one's bytes.
    uint8_t buffer[8] = {};
    auto query = [&](int32_t item) {
        can::canGetChannelData(channel, item, buffer, sizeof buffer);
        return HexDigits(buffer);
    };
    const std::string serial = query(kvCan_u.canCHANNELDATA_CARD_SERIAL_NO);
    const std::string firmware = query(kvCan_u.canCHANNELDATA_CARD_FIRMWARE_REV);
    const std::string upc = query(kvCan_u.canCHANNELDATA_CARD_UPC_NO);
    // Only the low word (digits 8 to 15) of the serial answer is used, read as a signed 32-bit
    // number.
    return "P/N：" + PartNumber(upc) + "  S/N：" + std::to_string(static_cast<int32_t>(HexValue(serial.substr(8)))) +
           "  FW：" + Firmware(firmware);
}

}  // namespace

int32_t Select_Device(HardwareTextSink& window, ELM327_Info& device, const CANUSB& CAN_u, CAN_DB& CAN_d,
                      const InterfaceCAN& /*IfCan_u*/, CAN_DB_Interface& IfCan_d, const KvaserCAN& kvCan_u,
                      CAN_DB_Kvaser& kvCan_d) {
    // The vendor is cleared first, so both returns of 0 for a position outside the lists leave it
    // at kNoVendor.
    device.t_select_Vender = kNoVendor;
    const int32_t s = device.t_CmbBOX_device_SelectNo;
    const int32_t a = CAN_d.CAN_USB_FindCount;
    const int32_t b = IfCan_d.Interface_CAN_FindCount;
    const int32_t k = kvCan_d.Kvaser_FindCount;
    // Positions count from 1; anything below is no entry of the list.
    if (s < 1) return 0;
    if (s <= a) {
        device.t_select_Vender = kVendorCanusb;
        CAN_d.CAN_USB_SelectNo = s;
        return SelectCanusb(window, CAN_u, CAN_d);
    }
    // Each branch subtracts the counts of the lists before it: with a = 2, b = 3 and k = 1,
    // position 4 selects Interface entry 2 and position 6 selects Kvaser entry 1.
    if (s <= a + b) {
        device.t_select_Vender = kVendorInterface;
        IfCan_d.Interface_CAN_SelectNo = s - a;
        window.SetHardwareText(InterfaceText(IfCan_d));
        return 1;
    }
    if (s <= a + b + k) {
        device.t_select_Vender = kVendorKvaser;
        kvCan_d.KvCAN_SelectNo = s - a - b;
        window.SetHardwareText(KvaserText(kvCan_u, kvCan_d));
        return 1;
    }
    return 0;
}
