// Takes the lock of the folder named on the command line, says so, and holds it until killed.
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/os/single_instance.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    os::SingleInstanceLock lock(argv[1]);
    if (!lock.TryAcquire()) return 1;
    std::puts("locked");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
