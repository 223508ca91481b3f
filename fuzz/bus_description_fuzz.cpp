// The bus description as the three driver libraries read it: any file is read without a fault,
// and what they list is what a description can name.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "fuzz/scratch.h"
#include "platform/candrivers/canlib.h"
#include "platform/candrivers/canusbdrv.h"
#include "platform/candrivers/ifcan.h"

using fuzzing::Require;

namespace {

// A log the descriptions may name ("log = frames.log").
constexpr char kFrames[] =
    "(1.000000) can0 0C0#1122334455667788\n"
    "(1.010000) can0 18FEF100#0102\n"
    "(1.020000) can0 2F0#R\n";

void ListAdapters() {
    char serial[64];
    std::set<std::string> listed;
    const int32_t count = canusb_getFirstAdapter(serial, sizeof serial);
    Require(count >= 0, "an adapter count");
    for (int32_t result = count; result > 0; result = canusb_getNextAdapter(serial, sizeof serial)) {
        const size_t length = std::strlen(serial);
        Require(length >= 7 && length <= 31, "a serial of 7 to 31 characters");
        Require(listed.insert(serial).second, "each serial listed once");
    }
    Require(listed.size() == static_cast<size_t>(count), "as many serials as adapters");
}

void OpenFirstPort() {
    const int32_t handle = CanOpenPort("IFCAN1");
    if (handle > 0) CanClosePort(handle);
}

void CountChannels() {
    int32_t count = -1;
    canInitializeLibrary();
    Require(canGetNumberOfChannels(&count) == 0 && count >= 0, "a channel count");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ScratchFile("frames.log", reinterpret_cast<const uint8_t*>(kFrames), sizeof kFrames - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A description names files relative to its folder; one with a slash could reach (and, as a
    // call log, write) files outside the scratch folder.
    if (std::memchr(data, '/', size) != nullptr) return -1;
    // Every input gets another file name than the last, so the libraries read it afresh.
    static unsigned inputs = 0;
    const std::string path = fuzzing::ScratchFile(++inputs % 2 ? "a.conf" : "b.conf", data, size);
    ::setenv("BRIVANE_CANBUS", path.c_str(), 1);
    ListAdapters();
    OpenFirstPort();
    CountChannels();
    return 0;
}
