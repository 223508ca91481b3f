#include "platform/os/end_on_exit.h"

#include <thread>
#include <utility>

namespace os {
namespace {

// The living object's end, until it has run; only the thread that made the object touches it.
std::function<void()>* g_end = nullptr;

// exit() destroys the thread-local objects of the thread that calls it first, before any static
// object; this one's destruction is that moment. The other thread-local objects of the thread
// (text converters) may be gone by then, being destroyed newest first: the end runs on a thread
// of its own, which makes its own.
struct ExitMoment {
    ~ExitMoment() {
        std::function<void()>* end = std::exchange(g_end, nullptr);
        if (end != nullptr) std::thread(*end).join();
    }
};

}  // namespace

EndOnExit::EndOnExit(std::function<void()> end) : end_(std::move(end)) {
    thread_local ExitMoment moment;
    static_cast<void>(moment);
    g_end = &end_;
}

EndOnExit::~EndOnExit() {
    if (g_end == &end_) g_end = nullptr;
}

}  // namespace os
