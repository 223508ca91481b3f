#include "platform/os/session_end.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

namespace os {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// What the signal handler touches: only these, as a handler may. The event counter is the record
// of the signals that came; it stays open for the process's life, so a handler running in another
// thread never writes into a closed or reused descriptor.
std::atomic<int> g_wake{-1};
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void OnSignal(int number) {
    if (number == SIGINT && g_interrupted.exchange(true)) {
        // Ctrl+C pressed again: the person does not wait for the orderly end.
        ::signal(SIGINT, SIG_DFL);
        ::raise(SIGINT);
        return;
    }
    const int saved_errno = errno;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wake.load(), &one, sizeof one);
    errno = saved_errno;
}

void TakeRecord() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(g_wake.load(), &count, sizeof count);
}

}  // namespace

void RecordSessionEndSignals() {
    if (g_wake.load() < 0) g_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Without a record the signals keep their default action.
    if (g_wake.load() < 0) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Calls that the signal interrupts (a file write, the receive loop's wait) go on.
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        // Looked at first: an ignored signal is never caught, not even for an instant.
        struct sigaction now {};
        ::sigaction(number, nullptr, &now);
        if (now.sa_handler != SIG_IGN) ::sigaction(number, &action, nullptr);
    }
}

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
    // Also where the program's first step did not run (a test), or a library took a signal over.
    RecordSessionEndSignals();
    if (g_wake.load() < 0) return;
    // The counter stays readable until it is read: a signal recorded before this point wakes the
    // loop as soon as it runs, like one that comes later.
    notifier_ = std::make_unique<QSocketNotifier>(g_wake.load(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::Woken);
}

SessionEnd::~SessionEnd() {
    if (!notifier_) return;
    notifier_.reset();
    // What came for this object ends with it. A Ctrl+C stays pressed: the next one ends the
    // process at once also while the program is taken down after its orderly end.
    TakeRecord();
}

void SetCtrlCPressedForTest(bool pressed) { g_interrupted = pressed; }

void SessionEnd::Woken() {
    TakeRecord();
    if (requested_) return;
    requested_ = true;
    emit requested();
}

}  // namespace os
