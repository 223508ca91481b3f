// What a library's exit() still runs: each case in a process of its own.
#include "platform/os/end_on_exit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

// Tells on standard error when it goes.
struct Witness {
    const char* name;
    bool gone = false;
    ~Witness() {
        gone = true;
        std::fprintf(stderr, "%s gone\n", name);
    }
};

Witness& StaticMadeLater() {
    static Witness witness{"static"};
    return witness;
}

Witness& ThreadLocalMadeLater() {
    thread_local Witness witness{"thread-local"};
    return witness;
}

const char* State(const Witness& witness) { return witness.gone ? "gone" : "there"; }

// exit() in the thread that made the object: the end runs once, before the static objects made
// after it go, on a thread whose own thread-local objects are there (those of the exiting thread
// made after it are gone); exit() keeps its status.
TEST(EndOnExit, AnExitRunsTheEndBeforeAnyStaticObjectGoes) {
    const auto run = [] {
        const os::EndOnExit end([] {
            std::fprintf(stderr, "end: static %s, thread-local %s\n", State(StaticMadeLater()),
                         State(ThreadLocalMadeLater()));
        });
        StaticMadeLater();
        ThreadLocalMadeLater();
        std::exit(3);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3),
                "thread-local gone\nend: static there, thread-local there\nthread-local gone\nstatic gone\n");
}

struct Exit {
    const char* name;
    std::function<void()> exit_after_the_object;  // the object made first, its end ending with status 9
};

class EndOnExitNotRun : public ::testing::TestWithParam<Exit> {};

// The program's own exit after the object has gone (its orderly end), and an exit in another
// thread, run nothing.
TEST_P(EndOnExitNotRun, ExitsWithItsOwnStatus) {
    EXPECT_EXIT(GetParam().exit_after_the_object(), ::testing::ExitedWithCode(0), "");
}

const auto kEndsWithNine = [] { std::_Exit(9); };

INSTANTIATE_TEST_SUITE_P(Exits, EndOnExitNotRun,
                         ::testing::Values(Exit{"AfterTheObjectHasGone",
                                                [] {
                                                    { const os::EndOnExit end(kEndsWithNine); }
                                                    std::exit(0);
                                                }},
                                           Exit{"InAnotherThread",
                                                [] {
                                                    const os::EndOnExit end(kEndsWithNine);
                                                    std::thread([] { std::exit(0); }).join();
                                                }}),
                         [](const ::testing::TestParamInfo<Exit>& test) { return std::string(test.param.name); });

}  // namespace
