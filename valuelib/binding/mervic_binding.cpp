/*
 * Opens the companion library with dlopen, either through Load or at the first call of any export,
 * and looks up all five functions before publishing them. Load runs under a mutex and fills a
 * local set first, so a library missing any function is closed again and nothing is published.
 * Once published, the pointer is never stored again, and callers read it with an acquire load
 * without taking the lock. Each wrapper forwards to the function it found, or answers 0 while
 * nothing is loaded. qx_timeGetTime answers from the test clock first whenever one is set.
 */
#include "valuelib/binding/mervic_binding.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/os/special_folders.h"
#include "platform/win/file_system.h"

namespace mervic {
namespace {

struct Exports {
    decltype(&::MakeValue) make_value = nullptr;
    decltype(&::qv_Average) average = nullptr;
    decltype(&::qx_timeGetTime) time_get_time = nullptr;
    decltype(&::qv_Version) version = nullptr;
    decltype(&::ColorAttenuation) color_attenuation = nullptr;
};

std::mutex g_load_mutex;
Exports g_exports;
// Published once all five are found; the calls read it without taking the lock.
std::atomic<const Exports*> g_loaded{nullptr};

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

std::function<double()>& TestClock() {
    static std::function<double()> clock;
    return clock;
}

const Exports* Loaded() {
    const Exports* exports = g_loaded.load(std::memory_order_acquire);
    // While nothing is published, each call tries Load once. When that Load succeeds, a second
    // acquire read fetches what it published.
    if (exports != nullptr || Load() != LoadResult::Loaded) return exports;
    return g_loaded.load(std::memory_order_acquire);
}

}  // namespace

std::string LibraryPath() { return win::BuildPath(os::ProgramFolder(), kLibraryFileName); }

LoadResult Load() {
    std::lock_guard lock(g_load_mutex);
    // A caller that waited on the lock finds the earlier caller's result here and does not open
    // the library a second time.
    if (g_loaded.load(std::memory_order_acquire) != nullptr) return LoadResult::Loaded;
    const std::string path = LibraryPath();
    if (!win::FileExists(path)) return LoadResult::FileMissing;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return LoadResult::Unusable;
    Exports found;
    const bool complete = Find(handle, "MakeValue", found.make_value) && Find(handle, "qv_Average", found.average) &&
                          Find(handle, "qx_timeGetTime", found.time_get_time) &&
                          Find(handle, "qv_Version", found.version) &&
                          Find(handle, "ColorAttenuation", found.color_attenuation);
    if (!complete) {
        dlclose(handle);
        return LoadResult::Unusable;
    }
    g_exports = found;
    // The release store pairs with the acquire reads, so any reader that sees the pointer also
    // sees all five fields copied just before it.
    g_loaded.store(&g_exports, std::memory_order_release);
    return LoadResult::Loaded;
}

double MakeValue(MakeValue_Param& param) {
    const Exports* exports = Loaded();
    return exports != nullptr ? exports->make_value(&param) : 0.0;
}

double qv_Average(double previous, double value, int32_t count, int32_t unused) {
    const Exports* exports = Loaded();
    return exports != nullptr ? exports->average(previous, value, count, unused) : 0.0;
}

double qx_timeGetTime() {
    if (TestClock()) return TestClock()();
    const Exports* exports = Loaded();
    return exports != nullptr ? exports->time_get_time() : 0.0;
}

double qv_Version(char* buffer) {
    const Exports* exports = Loaded();
    return exports != nullptr ? exports->version(buffer) : 0.0;
}

int32_t ColorAttenuation(int32_t color, int32_t numerator, int32_t denominator) {
    const Exports* exports = Loaded();
    return exports != nullptr ? exports->color_attenuation(color, numerator, denominator) : 0;
}

void SetClockForTest(std::function<double()> clock) { TestClock() = std::move(clock); }

}  // namespace mervic
