/*
 * Forwards each can:: driver call to the function of the same name in a vendor shared library
 * opened at run time, so the program loads and runs with any of the three libraries absent. Each
 * wrapper owns a function-local static Binding that caches the resolved address. Every Binding
 * resolves through LoadDriverFunction, which keeps one mutex-guarded map of library handles shared
 * by all of them. While a library or function is missing, the wrapper returns its vendor's failure
 * value without calling anything, and the next call tries to bind again. Only the first failed
 * lookup of each function is written to the diagnostics.
 */
#include "can/driver_api.h"

#include <dlfcn.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>

#include "can/driver_files.h"
#include "platform/candrivers/canlib.h"
#include "platform/candrivers/canusbdrv.h"
#include "platform/candrivers/ifcan.h"
#include "platform/os/diagnostics.h"
#include "platform/os/special_folders.h"
#include "platform/win/file_system.h"

namespace can {
namespace {

// Zero is also what CanusbReader::Read treats as no frame (any 16-bit result below 1), so an
// unbound canusb_Read reads as FrameRead::None.
constexpr int32_t kCanusbUnavailable = 0;
// InterfaceReader::Read compares CanReceiveMessage's result only with IFCAN_ERROR_SUCCESS, and any
// other value reads as FrameRead::None.
constexpr int32_t kInterfaceUnavailable = ifcan::kErrorNotReady;
// Negative, hence below canOK, so KvaserReader::Read takes an unbound canRead as FrameRead::None.
constexpr int32_t kKvaserUnavailable = -16;  // canERR_DYNALOAD

// The address of a function of a driver library in the system folder; nullptr when the library
// or the function cannot be loaded (reported when `report`).
void* LoadDriverFunction(const char* library_file, const char* function, bool report) {
    // Shared by every Binding of every vendor; the lock serializes all map lookups and writes, so
    // two first calls from different threads never touch the map at once.
    static std::mutex mutex;
    static std::map<std::string, void*> libraries;
    std::lock_guard lock(mutex);
    // operator[] inserts a null handle the first time a file name is seen. The reference stays
    // valid because std::map does not move its nodes, so assigning to it below stores the handle
    // for later calls. The map is keyed by file name, so all wrappers of one vendor share one
    // handle.
    void*& library = libraries[library_file];
    // The path is built on every call, also when the handle is already cached, because the
    // diagnostics below name it.
    const std::string path = win::BuildPath(os::SystemFolder(), library_file);
    // Only a null handle is retried, and nothing here calls dlclose, so an opened library stays in
    // the map for the life of the process. RTLD_NOW resolves the library's own symbols at once, so
    // unresolved dependencies fail here rather than at a later call; RTLD_LOCAL keeps its symbols
    // out of the global namespace.
    if (!library) library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror is read straight after the failed dlopen, before another dl call can replace its
        // message.
        const char* reason = dlerror();
        if (report) os::Diagnose("cannot load " + path + " for " + function + ": " + reason);
        return nullptr;
    }
    // A missing function leaves the library open and cached; only the address is null, and the
    // caller repeats the lookup at its next call.
    void* address = dlsym(library, function);
    if (!address && report) os::Diagnose(path + " has no function " + function);
    return address;
}

// A vendor function of the type Vendor, bound by name at its first call; a call that finds it
// unbound tries again, so a library that appears later is used from then on.
template <class Vendor, class Ours>
class Binding {
    // Vendor is the type of the global vendor declaration and Ours the type of the can:: wrapper.
    // Requiring them equal lets each wrapper pass its arguments through unchanged and return the
    // vendor result as it is.
    static_assert(std::is_same_v<Vendor, Ours>, "a binding must have the vendor function's signature");

public:
    // Keeps the pointers, not copies of the strings; the wrappers pass string literals and the
    // constants of driver_files.h, which live for the whole program.
    Binding(const char* library_file, const char* function) : library_file_(library_file), function_(function) {}

    Vendor* Get() {
        // The acquire load pairs with the release store below, so a thread that sees a non-null
        // address sees it fully published. Two threads may both find it null and both look it up;
        // LoadDriverFunction serializes them, and both store the same address.
        Vendor* bound = bound_.load(std::memory_order_acquire);
        if (!bound) {
            // exchange returns the previous flag, so only the first lookup of this function may
            // report. Example: library absent on calls 1 and 2, present on call 3; call 1 writes a
            // diagnostic, call 2 writes nothing, and call 3 binds.
            bound = reinterpret_cast<Vendor*>(LoadDriverFunction(library_file_, function_, !reported_.exchange(true)));
            // A null result is stored too, which leaves the binding unbound, so the next Get looks
            // up again.
            bound_.store(bound, std::memory_order_release);
        }
        return bound;
    }

private:
    const char* library_file_;
    const char* function_;
    std::atomic<Vendor*> bound_{nullptr};
    std::atomic<bool> reported_{false};
};

}  // namespace

// Every wrapper follows one pattern. A function-local static Binding is constructed once on the
// first call. The vendor function is then called with the same arguments, or the vendor's failure
// value is returned when nothing could be bound.
int32_t canusb_getFirstAdapter(char* serial, uint32_t size) {
    static Binding<decltype(::canusb_getFirstAdapter), decltype(canusb_getFirstAdapter)> binding(
        kCanusbLibraryFile, "canusb_getFirstAdapter");
    auto* const bound = binding.Get();
    return bound ? bound(serial, size) : kCanusbUnavailable;
}

int32_t canusb_getNextAdapter(char* serial, uint32_t size) {
    static Binding<decltype(::canusb_getNextAdapter), decltype(canusb_getNextAdapter)> binding(kCanusbLibraryFile,
                                                                                               "canusb_getNextAdapter");
    auto* const bound = binding.Get();
    return bound ? bound(serial, size) : kCanusbUnavailable;
}

int32_t canusb_Open(const char* serial, const char* bitrate, uint32_t acceptance_code, uint32_t acceptance_mask,
                    uint32_t flags) {
    static Binding<decltype(::canusb_Open), decltype(canusb_Open)> binding(kCanusbLibraryFile, "canusb_Open");
    auto* const bound = binding.Get();
    return bound ? bound(serial, bitrate, acceptance_code, acceptance_mask, flags) : kCanusbUnavailable;
}

int32_t canusb_VersionInfo(int32_t handle, char* version) {
    static Binding<decltype(::canusb_VersionInfo), decltype(canusb_VersionInfo)> binding(kCanusbLibraryFile,
                                                                                         "canusb_VersionInfo");
    auto* const bound = binding.Get();
    return bound ? bound(handle, version) : kCanusbUnavailable;
}

int32_t canusb_Read(int32_t handle, CANMsg* msg) {
    static Binding<decltype(::canusb_Read), decltype(canusb_Read)> binding(kCanusbLibraryFile, "canusb_Read");
    auto* const bound = binding.Get();
    return bound ? bound(handle, msg) : kCanusbUnavailable;
}

int32_t canusb_Close(int32_t handle) {
    static Binding<decltype(::canusb_Close), decltype(canusb_Close)> binding(kCanusbLibraryFile, "canusb_Close");
    auto* const bound = binding.Get();
    return bound ? bound(handle) : kCanusbUnavailable;
}

int32_t CanOpenPort(const char* name) {
    static Binding<decltype(::CanOpenPort), decltype(CanOpenPort)> binding(kInterfaceLibraryFile, "CanOpenPort");
    auto* const bound = binding.Get();
    // Unlike the other Interface wrappers, the open call falls back to ifcan::kInvalidPort rather
    // than kInterfaceUnavailable.
    return bound ? bound(name) : ifcan::kInvalidPort;
}

int32_t CanGetPortInformation(int32_t handle, IfCAN_PortInfo* info) {
    static Binding<decltype(::CanGetPortInformation), decltype(CanGetPortInformation)> binding(kInterfaceLibraryFile,
                                                                                               "CanGetPortInformation");
    auto* const bound = binding.Get();
    return bound ? bound(handle, info) : kInterfaceUnavailable;
}

int32_t CanGetConfig(int32_t handle, IfCAN_Config* config) {
    static Binding<decltype(::CanGetConfig), decltype(CanGetConfig)> binding(kInterfaceLibraryFile, "CanGetConfig");
    auto* const bound = binding.Get();
    return bound ? bound(handle, config) : kInterfaceUnavailable;
}

int32_t CanSetConfig(int32_t handle, const IfCAN_Config* config) {
    static Binding<decltype(::CanSetConfig), decltype(CanSetConfig)> binding(kInterfaceLibraryFile, "CanSetConfig");
    auto* const bound = binding.Get();
    return bound ? bound(handle, config) : kInterfaceUnavailable;
}

int32_t CanActivate(int32_t handle) {
    static Binding<decltype(::CanActivate), decltype(CanActivate)> binding(kInterfaceLibraryFile, "CanActivate");
    auto* const bound = binding.Get();
    return bound ? bound(handle) : kInterfaceUnavailable;
}

int32_t CanReceiveMessage(int32_t handle, IfCAN_Message* message, int32_t* count) {
    static Binding<decltype(::CanReceiveMessage), decltype(CanReceiveMessage)> binding(kInterfaceLibraryFile,
                                                                                       "CanReceiveMessage");
    auto* const bound = binding.Get();
    return bound ? bound(handle, message, count) : kInterfaceUnavailable;
}

int32_t CanDeactivate(int32_t handle) {
    static Binding<decltype(::CanDeactivate), decltype(CanDeactivate)> binding(kInterfaceLibraryFile, "CanDeactivate");
    auto* const bound = binding.Get();
    return bound ? bound(handle) : kInterfaceUnavailable;
}

int32_t CanClosePort(int32_t handle) {
    static Binding<decltype(::CanClosePort), decltype(CanClosePort)> binding(kInterfaceLibraryFile, "CanClosePort");
    auto* const bound = binding.Get();
    return bound ? bound(handle) : kInterfaceUnavailable;
}

// There is no result, so while the library is unbound this call does nothing beyond the one
// diagnostic; the missing library shows only through the other Kvaser calls returning
// kKvaserUnavailable.
void canInitializeLibrary() {
    static Binding<decltype(::canInitializeLibrary), decltype(canInitializeLibrary)> binding(kKvaserLibraryFile,
                                                                                             "canInitializeLibrary");
    auto* const bound = binding.Get();
    if (bound) bound();
}

int32_t canGetNumberOfChannels(int32_t* count) {
    static Binding<decltype(::canGetNumberOfChannels), decltype(canGetNumberOfChannels)> binding(
        kKvaserLibraryFile, "canGetNumberOfChannels");
    auto* const bound = binding.Get();
    return bound ? bound(count) : kKvaserUnavailable;
}

int32_t canOpenChannel(int32_t channel, int32_t flags) {
    static Binding<decltype(::canOpenChannel), decltype(canOpenChannel)> binding(kKvaserLibraryFile, "canOpenChannel");
    auto* const bound = binding.Get();
    return bound ? bound(channel, flags) : kKvaserUnavailable;
}

int32_t canGetChannelData(int32_t channel, int32_t item, void* buffer, uint32_t size) {
    static Binding<decltype(::canGetChannelData), decltype(canGetChannelData)> binding(kKvaserLibraryFile,
                                                                                       "canGetChannelData");
    auto* const bound = binding.Get();
    return bound ? bound(channel, item, buffer, size) : kKvaserUnavailable;
}

int32_t canSetBusParams(int32_t handle, int32_t bitrate, uint32_t tseg1, uint32_t tseg2, uint32_t sjw, uint32_t samples,
                        uint32_t syncmode) {
    static Binding<decltype(::canSetBusParams), decltype(canSetBusParams)> binding(kKvaserLibraryFile,
                                                                                   "canSetBusParams");
    auto* const bound = binding.Get();
    return bound ? bound(handle, bitrate, tseg1, tseg2, sjw, samples, syncmode) : kKvaserUnavailable;
}

int32_t canSetBusOutputControl(int32_t handle, uint32_t driver) {
    static Binding<decltype(::canSetBusOutputControl), decltype(canSetBusOutputControl)> binding(
        kKvaserLibraryFile, "canSetBusOutputControl");
    auto* const bound = binding.Get();
    return bound ? bound(handle, driver) : kKvaserUnavailable;
}

int32_t canBusOn(int32_t handle) {
    static Binding<decltype(::canBusOn), decltype(canBusOn)> binding(kKvaserLibraryFile, "canBusOn");
    auto* const bound = binding.Get();
    return bound ? bound(handle) : kKvaserUnavailable;
}

int32_t canBusOff(int32_t handle) {
    static Binding<decltype(::canBusOff), decltype(canBusOff)> binding(kKvaserLibraryFile, "canBusOff");
    auto* const bound = binding.Get();
    return bound ? bound(handle) : kKvaserUnavailable;
}

int32_t canClose(int32_t handle) {
    static Binding<decltype(::canClose), decltype(canClose)> binding(kKvaserLibraryFile, "canClose");
    auto* const bound = binding.Get();
    return bound ? bound(handle) : kKvaserUnavailable;
}

// When unbound, the out-arguments are left untouched, so the caller's record keeps the values of
// its previous read; KvaserReader::Read ignores them because the status is below canOK.
int32_t canRead(int32_t handle, int32_t* id, void* data, uint32_t* length, uint32_t* flags, uint32_t* time) {
    static Binding<decltype(::canRead), decltype(canRead)> binding(kKvaserLibraryFile, "canRead");
    auto* const bound = binding.Get();
    return bound ? bound(handle, id, data, length, flags, time) : kKvaserUnavailable;
}

}  // namespace can
