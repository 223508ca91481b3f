// The end of the user's session: a termination signal only wakes the event loop, a second one
// ends the process at once; and the modal waits that stand in the way of an orderly end close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <string>

#include "platform/win/message_box.h"
#include "platform/win/modal_waits.h"
#include "platform/win/session_end.h"

namespace {

class SessionEndSignal : public ::testing::TestWithParam<int> {};

TEST_P(SessionEndSignal, FirstWakesTheLoopOnceAndASecondEndsTheProcessAtOnce) {
    const int number = GetParam();
    // A test program started as a background job inherits SIGINT ignored.
    ::signal(number, SIG_DFL);
    {
        win::SessionEnd session_end;
        int requested = 0;
        QObject::connect(&session_end, &win::SessionEnd::requested, [&] { ++requested; });
        ASSERT_EQ(::raise(number), 0);
        EXPECT_EQ(requested, 0) << "the handler itself only wakes the loop";
        ASSERT_TRUE(QTest::qWaitFor([&] { return requested > 0; }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(requested, 1);
        EXPECT_EXIT(::raise(number), ::testing::KilledBySignal(number), "");
    }
    struct sigaction now {};
    ::sigaction(number, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the default action is back with the object gone";
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return std::string(sigabbrev_np(test.param));
                         });

struct Arrival {
    const char* name;
    bool ignored_before;     // as under nohup
    bool before_the_object;  // held back from the program's start until the object is made
    int requested;
};

class SessionEndArrival : public ::testing::TestWithParam<Arrival> {};

// A signal that comes while the program is still being built waits and then wakes the loop like
// a later one; started with nohup, a closed terminal never ends the program.
TEST_P(SessionEndArrival, IsActedOnOnceUnlessIgnoredBefore) {
    const Arrival& arrival = GetParam();
    ::signal(SIGHUP, arrival.ignored_before ? SIG_IGN : SIG_DFL);
    if (arrival.before_the_object) {
        win::HoldSessionEndSignals();
        ASSERT_EQ(::raise(SIGHUP), 0) << "held back, it does not end the process";
    }
    {
        win::SessionEnd session_end;
        int requested = 0;
        QObject::connect(&session_end, &win::SessionEnd::requested, [&] { ++requested; });
        if (!arrival.before_the_object) ::raise(SIGHUP);
        EXPECT_EQ(QTest::qWaitFor([&] { return requested > 0; }, arrival.requested > 0 ? 5000 : 50),
                  arrival.requested > 0);
        EXPECT_EQ(requested, arrival.requested);
        sigset_t pending;
        ::sigpending(&pending);
        EXPECT_FALSE(::sigismember(&pending, SIGHUP)) << "no longer held back";
    }
    struct sigaction now {};
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, arrival.ignored_before ? SIG_IGN : SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, SessionEndArrival,
                         ::testing::Values(Arrival{"HeldFromTheStart", false, true, 1},
                                           Arrival{"IgnoredBefore", true, false, 0},
                                           Arrival{"IgnoredAndHeldFromTheStart", true, true, 0}),
                         [](const ::testing::TestParamInfo<Arrival>& test) { return std::string(test.param.name); });

struct ModalWait {
    const char* name;
    std::function<int()> wait;  // opens the wait and answers what the user chose
    int closed_answer;
};

class ModalWaits : public ::testing::TestWithParam<ModalWait> {};

// Inside the program's own loop a handler waits for the user; closing the wait answers as Escape
// would, and the loop level shows when the handler has gone on.
TEST_P(ModalWaits, AreClosedAndTellWhenTheirLoopHasReturned) {
    QEventLoop program_loop;
    int answer = -1;
    bool waiting_inside = false;
    bool waiting_after = true;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(30, [&] { waiting_inside = win::EndModalWaits(); });
        answer = GetParam().wait();
        waiting_after = win::EndModalWaits();
        program_loop.quit();
    });
    QTimer::singleShot(10000, &program_loop, &QEventLoop::quit);
    program_loop.exec();
    EXPECT_EQ(answer, GetParam().closed_answer);
    EXPECT_TRUE(waiting_inside);
    EXPECT_FALSE(waiting_after);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ModalWaits,
    ::testing::Values(
        ModalWait{"Question", [] { return win::MsgBox("reset?", win::vbYesNo | win::vbExclamation, "T"); }, win::vbNo},
        ModalWait{"Message", [] { return win::MsgBox("failed", win::vbCritical, "T"); }, win::vbOK},
        ModalWait{"PopupMenu",
                  [] {
                      QMenu menu;
                      menu.addAction("entry");
                      return menu.exec(QPoint(10, 10)) == nullptr ? 0 : 1;
                  },
                  0}),
    [](const ::testing::TestParamInfo<ModalWait>& test) { return std::string(test.param.name); });

}  // namespace
