#include "platform/win/session_end.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

namespace win {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// What the signal handler touches: only these, as a handler may.
int g_wake = -1;
std::atomic<bool> g_seen{false};
static_assert(std::atomic<bool>::is_always_lock_free);

std::array<struct sigaction, kSignals.size()> g_previous{};

extern "C" void OnSignal(int number) {
    if (g_seen.exchange(true)) {
        // The orderly end is already under way: this one ends the process as by default.
        ::signal(number, SIG_DFL);
        ::raise(number);
        return;
    }
    const int saved_errno = errno;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wake, &one, sizeof one);
    errno = saved_errno;
}

sigset_t SessionEndSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : kSignals) sigaddset(&set, number);
    return set;
}

}  // namespace

void HoldSessionEndSignals() {
    const sigset_t set = SessionEndSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
    g_seen = false;
    g_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Without a way to wake the loop the signals keep their default action.
    if (g_wake >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(g_wake, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::Woken);

        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // Calls that the signal interrupts (a file write, the receive loop's wait) go on.
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < kSignals.size(); ++i) {
            ::sigaction(kSignals[i], nullptr, &g_previous[i]);
            if (g_previous[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &action, nullptr);
        }
    }
    // A signal held back until now is delivered here, and only wakes the loop like any other.
    const sigset_t set = SessionEndSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

SessionEnd::~SessionEnd() {
    if (g_wake < 0) return;
    for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    notifier_.reset();
    ::close(g_wake);
    g_wake = -1;
}

void SessionEnd::Woken() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(g_wake, &count, sizeof count);
    emit requested();
}

}  // namespace win
