// Preloaded into the built program: a library that starts a thread while it is initialised, as
// many do, before the program's own code runs. Once that thread runs, the initialisation says
// "held" on standard output and waits until standard input ends, so that a test can look at the
// thread and send signals in that time.
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <cerrno>

namespace {

sem_t g_running;

void* Idle(void*) {
    ::sem_post(&g_running);
    for (;;) ::pause();
}

[[gnu::constructor]] void Initialise() {
    ::sem_init(&g_running, 0, 0);
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, Idle, nullptr) == 0) {
        ::pthread_setname_np(thread, "early_library");
        ::pthread_detach(thread);
        while (::sem_wait(&g_running) != 0 && errno == EINTR) {
        }
    }
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, "held\n", 5);
    char byte;
    for (ssize_t got; (got = ::read(STDIN_FILENO, &byte, 1)) != 0;)
        if (got < 0 && errno != EINTR) break;
}

}  // namespace
