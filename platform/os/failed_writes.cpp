#include "platform/os/failed_writes.h"

#include <csignal>
#include <initializer_list>

namespace os {
namespace {

extern "C" void OnFailedWrite(int) {}

}  // namespace

void SurviveFailedWrites() {
    for (const int number : {SIGPIPE, SIGXFSZ}) {
        struct sigaction now {};
        ::sigaction(number, nullptr, &now);
        if (now.sa_handler != SIG_DFL) continue;
        // Caught rather than ignored: an ignored signal stays ignored across exec in the programs
        // started from here (the browser), a caught one goes back to its default there.
        struct sigaction action {};
        action.sa_handler = OnFailedWrite;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(number, &action, nullptr);
    }
}

}  // namespace os
