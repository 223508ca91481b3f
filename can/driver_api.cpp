#include "can/driver_api.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>

#include "can/driver_files.h"
#include "platform/candrivers/canlib.h"
#include "platform/candrivers/canusbdrv.h"
#include "platform/candrivers/ifcan.h"
#include "platform/win/file_system.h"
#include "platform/win/special_folders.h"

namespace can {
namespace {

constexpr int32_t kCanusbUnavailable = 0;
constexpr int32_t kInterfaceUnavailable = ifcan::kErrorNotReady;
constexpr int32_t kKvaserUnavailable = -16;  // canERR_DYNALOAD

// The address of a function of a driver library in the system folder; nullptr (reported) when
// the library or the function cannot be loaded.
void* LoadDriverFunction(const char* library_file, const char* function) {
    static std::mutex mutex;
    static std::map<std::string, void*> libraries;
    std::lock_guard lock(mutex);
    void*& library = libraries[library_file];
    const std::string path = win::BuildPath(win::SystemFolder(), library_file);
    if (!library) library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "brivane: cannot load %s for %s: %s\n", path.c_str(), function, dlerror());
        return nullptr;
    }
    void* address = dlsym(library, function);
    if (!address) std::fprintf(stderr, "brivane: %s has no function %s\n", path.c_str(), function);
    return address;
}

// Binds a vendor function of the type Vendor by name; the program's call must have its signature.
template <class Vendor, class Ours>
Vendor* Bind(const char* library_file, const char* function) {
    static_assert(std::is_same_v<Vendor, Ours>, "a binding must have the vendor function's signature");
    return reinterpret_cast<Vendor*>(LoadDriverFunction(library_file, function));
}

}  // namespace

int32_t canusb_getFirstAdapter(char* serial, uint32_t size) {
    static auto* const bound = Bind<decltype(::canusb_getFirstAdapter), decltype(canusb_getFirstAdapter)>(kCanusbLibraryFile, "canusb_getFirstAdapter");
    return bound ? bound(serial, size) : kCanusbUnavailable;
}

int32_t canusb_getNextAdapter(char* serial, uint32_t size) {
    static auto* const bound = Bind<decltype(::canusb_getNextAdapter), decltype(canusb_getNextAdapter)>(kCanusbLibraryFile, "canusb_getNextAdapter");
    return bound ? bound(serial, size) : kCanusbUnavailable;
}

int32_t canusb_Open(const char* serial, const char* bitrate, uint32_t acceptance_code, uint32_t acceptance_mask,
                    uint32_t flags) {
    static auto* const bound = Bind<decltype(::canusb_Open), decltype(canusb_Open)>(kCanusbLibraryFile, "canusb_Open");
    return bound ? bound(serial, bitrate, acceptance_code, acceptance_mask, flags) : kCanusbUnavailable;
}

int32_t canusb_VersionInfo(int32_t handle, char* version) {
    static auto* const bound = Bind<decltype(::canusb_VersionInfo), decltype(canusb_VersionInfo)>(kCanusbLibraryFile, "canusb_VersionInfo");
    return bound ? bound(handle, version) : kCanusbUnavailable;
}

int32_t canusb_Read(int32_t handle, CANMsg* msg) {
    static auto* const bound = Bind<decltype(::canusb_Read), decltype(canusb_Read)>(kCanusbLibraryFile, "canusb_Read");
    return bound ? bound(handle, msg) : kCanusbUnavailable;
}

int32_t canusb_Close(int32_t handle) {
    static auto* const bound = Bind<decltype(::canusb_Close), decltype(canusb_Close)>(kCanusbLibraryFile, "canusb_Close");
    return bound ? bound(handle) : kCanusbUnavailable;
}

int32_t CanOpenPort(const char* name) {
    static auto* const bound = Bind<decltype(::CanOpenPort), decltype(CanOpenPort)>(kInterfaceLibraryFile, "CanOpenPort");
    return bound ? bound(name) : ifcan::kInvalidPort;
}

int32_t CanGetPortInformation(int32_t handle, IfCAN_PortInfo* info) {
    static auto* const bound = Bind<decltype(::CanGetPortInformation), decltype(CanGetPortInformation)>(kInterfaceLibraryFile, "CanGetPortInformation");
    return bound ? bound(handle, info) : kInterfaceUnavailable;
}

int32_t CanGetConfig(int32_t handle, IfCAN_Config* config) {
    static auto* const bound = Bind<decltype(::CanGetConfig), decltype(CanGetConfig)>(kInterfaceLibraryFile, "CanGetConfig");
    return bound ? bound(handle, config) : kInterfaceUnavailable;
}

int32_t CanSetConfig(int32_t handle, const IfCAN_Config* config) {
    static auto* const bound = Bind<decltype(::CanSetConfig), decltype(CanSetConfig)>(kInterfaceLibraryFile, "CanSetConfig");
    return bound ? bound(handle, config) : kInterfaceUnavailable;
}

int32_t CanActivate(int32_t handle) {
    static auto* const bound = Bind<decltype(::CanActivate), decltype(CanActivate)>(kInterfaceLibraryFile, "CanActivate");
    return bound ? bound(handle) : kInterfaceUnavailable;
}

int32_t CanReceiveMessage(int32_t handle, IfCAN_Message* message, int32_t* count) {
    static auto* const bound = Bind<decltype(::CanReceiveMessage), decltype(CanReceiveMessage)>(kInterfaceLibraryFile, "CanReceiveMessage");
    return bound ? bound(handle, message, count) : kInterfaceUnavailable;
}

int32_t CanDeactivate(int32_t handle) {
    static auto* const bound = Bind<decltype(::CanDeactivate), decltype(CanDeactivate)>(kInterfaceLibraryFile, "CanDeactivate");
    return bound ? bound(handle) : kInterfaceUnavailable;
}

int32_t CanClosePort(int32_t handle) {
    static auto* const bound = Bind<decltype(::CanClosePort), decltype(CanClosePort)>(kInterfaceLibraryFile, "CanClosePort");
    return bound ? bound(handle) : kInterfaceUnavailable;
}

void canInitializeLibrary() {
    static auto* const bound = Bind<decltype(::canInitializeLibrary), decltype(canInitializeLibrary)>(kKvaserLibraryFile, "canInitializeLibrary");
    if (bound) bound();
}

int32_t canGetNumberOfChannels(int32_t* count) {
    static auto* const bound = Bind<decltype(::canGetNumberOfChannels), decltype(canGetNumberOfChannels)>(kKvaserLibraryFile, "canGetNumberOfChannels");
    return bound ? bound(count) : kKvaserUnavailable;
}

int32_t canOpenChannel(int32_t channel, int32_t flags) {
    static auto* const bound = Bind<decltype(::canOpenChannel), decltype(canOpenChannel)>(kKvaserLibraryFile, "canOpenChannel");
    return bound ? bound(channel, flags) : kKvaserUnavailable;
}

int32_t canGetChannelData(int32_t channel, int32_t item, void* buffer, uint32_t size) {
    static auto* const bound = Bind<decltype(::canGetChannelData), decltype(canGetChannelData)>(kKvaserLibraryFile, "canGetChannelData");
    return bound ? bound(channel, item, buffer, size) : kKvaserUnavailable;
}

int32_t canSetBusParams(int32_t handle, int32_t bitrate, uint32_t tseg1, uint32_t tseg2, uint32_t sjw,
                        uint32_t samples, uint32_t syncmode) {
    static auto* const bound = Bind<decltype(::canSetBusParams), decltype(canSetBusParams)>(kKvaserLibraryFile, "canSetBusParams");
    return bound ? bound(handle, bitrate, tseg1, tseg2, sjw, samples, syncmode) : kKvaserUnavailable;
}

int32_t canSetBusOutputControl(int32_t handle, uint32_t driver) {
    static auto* const bound = Bind<decltype(::canSetBusOutputControl), decltype(canSetBusOutputControl)>(kKvaserLibraryFile, "canSetBusOutputControl");
    return bound ? bound(handle, driver) : kKvaserUnavailable;
}

int32_t canBusOn(int32_t handle) {
    static auto* const bound = Bind<decltype(::canBusOn), decltype(canBusOn)>(kKvaserLibraryFile, "canBusOn");
    return bound ? bound(handle) : kKvaserUnavailable;
}

int32_t canBusOff(int32_t handle) {
    static auto* const bound = Bind<decltype(::canBusOff), decltype(canBusOff)>(kKvaserLibraryFile, "canBusOff");
    return bound ? bound(handle) : kKvaserUnavailable;
}

int32_t canClose(int32_t handle) {
    static auto* const bound = Bind<decltype(::canClose), decltype(canClose)>(kKvaserLibraryFile, "canClose");
    return bound ? bound(handle) : kKvaserUnavailable;
}

int32_t canRead(int32_t handle, int32_t* id, void* data, uint32_t* length, uint32_t* flags, uint32_t* time) {
    static auto* const bound = Bind<decltype(::canRead), decltype(canRead)>(kKvaserLibraryFile, "canRead");
    return bound ? bound(handle, id, data, length, flags, time) : kKvaserUnavailable;
}

}  // namespace can
