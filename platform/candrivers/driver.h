#pragma once
// What every driver library shares: its state behind one lock, read afresh from the bus
// description whenever the description changed, and the call log.
#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "platform/candrivers/call_log.h"
#include "platform/candrivers/description_file.h"
#include "platform/candrivers/description_watch.h"
#include "platform/candrivers/diagnostics.h"

namespace canbus {

// The part of every library's state that the description's global keys set.
struct BusState {
    CallLog calls;
};

// Reads the keys before the first section and reports what cannot be read there, and every
// section of no vendor.
void ReadGlobals(const DescriptionFile& file, const Diagnostics& diagnostics, BusState& state);

// State: a BusState with the library's devices and handles.
template <class State>
class Driver {
public:
    using Loader = void (*)(const DescriptionFile&, const Diagnostics&, State&);

    Driver(const char* library, Loader load) : diagnostics_(library), load_(load) {}

    // Runs work(state) under the lock. With `refresh` a changed description is read first;
    // that forgets every handle of the previous one.
    template <class Work>
    auto Run(bool refresh, Work&& work) {
        std::lock_guard lock(mutex_);
        if (refresh) Refresh();
        return std::forward<Work>(work)(state_);
    }

private:
    void Refresh() {
        std::string path;
        if (!watch_.Changed(path)) return;
        state_ = State{};
        // Whatever goes wrong while reading stays inside the library: the bus is then empty.
        try {
            DescriptionFile file;
            if (const os::Status read = ReadDescriptionFile(path, file); !read) {
                diagnostics_.Report(path, "cannot read the bus description: " + read.reason());
                return;
            }
            ReadGlobals(file, diagnostics_, state_);
            load_(file, diagnostics_, state_);
        } catch (const std::exception& e) {
            state_ = State{};
            diagnostics_.Report(path, std::string("cannot read the bus description: ") + e.what());
        }
    }

    std::mutex mutex_;
    Diagnostics diagnostics_;
    Loader load_;
    DescriptionWatch watch_;
    State state_;
};

}  // namespace canbus
