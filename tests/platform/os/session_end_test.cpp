// The end of the user's session: the termination signals only wake the event loop, as one
// request; and the modal waits that stand in the way of an orderly end close.
#include <gtest/gtest.h>
#include <pthread.h>

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <array>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/session_end.h"
#include "platform/win/message_box.h"
#include "platform/win/modal_waits.h"
#include "tests/support/seams.h"

namespace {

constexpr std::array kSessionEndSignals = {SIGTERM, SIGHUP, SIGINT};

// A test program started as a background job inherits SIGINT ignored.
void DefaultActions() {
    for (const int number : kSessionEndSignals) ::signal(number, SIG_DFL);
}

// Raises the signals sent in turn, calling after_each(i) once signal i was raised; the last one, when
// it ends the process at once, is expected to.
template <typename AfterEach>
void RaiseInTurn(const std::vector<int>& sent, bool last_ends_at_once, const AfterEach& after_each) {
    for (size_t i = 0; i < sent.size(); ++i) {
        const int number = sent[i];
        SCOPED_TRACE(sigabbrev_np(number));
        if (i + 1 == sent.size() && last_ends_at_once) {
            EXPECT_EXIT(::raise(number), ::testing::KilledBySignal(number), "");
            return;
        }
        ASSERT_EQ(::raise(number), 0);
        after_each(i);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

struct Sequence {
    const char* name;
    std::vector<int> sent;
    bool last_ends_at_once;  // Ctrl+C pressed again
};

class SessionEndSequence : public ::testing::TestWithParam<Sequence> {};

// The signals come one after the other, each handled by the loop before the next: any number of
// them, in any order, is one request (a logout sends SIGTERM and SIGHUP back to back); only a
// second SIGINT ends the process at once.
TEST_P(SessionEndSequence, IsOneRequestUntilCtrlCIsPressedAgain) {
    const Sequence& sequence = GetParam();
    DefaultActions();
    const testsupport::CtrlCPressed not_yet(false);
    os::SessionEnd session_end;
    int requested = 0;
    QObject::connect(&session_end, &os::SessionEnd::requested, [&] { ++requested; });
    RaiseInTurn(sequence.sent, sequence.last_ends_at_once, [&](size_t i) {
        if (i == 0) {
            EXPECT_EQ(requested, 0) << "the handler itself only wakes the loop";
            ASSERT_TRUE(QTest::qWaitFor([&] { return requested > 0; }, 5000));
        }
        // The signal has written its record: one pass of the loop reads it.
        QCoreApplication::processEvents();
        EXPECT_EQ(requested, 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSequence,
                         ::testing::Values(Sequence{"Term", {SIGTERM}, false}, Sequence{"Hup", {SIGHUP}, false},
                                           Sequence{"Int", {SIGINT}, false},
                                           Sequence{"TermThenHup", {SIGTERM, SIGHUP}, false},
                                           Sequence{"HupThenTerm", {SIGHUP, SIGTERM}, false},
                                           Sequence{"IntThenTermThenHup", {SIGINT, SIGTERM, SIGHUP}, false},
                                           Sequence{"TermTwiceThenInt", {SIGTERM, SIGTERM, SIGINT}, false},
                                           Sequence{"IntTwice", {SIGINT, SIGINT}, true},
                                           Sequence{"TermThenIntTwice", {SIGTERM, SIGINT, SIGINT}, true}),
                         [](const ::testing::TestParamInfo<Sequence>& test) { return std::string(test.param.name); });

struct AfterTheEnd {
    const char* name;
    std::vector<int> before;  // while the object lives, each acted on
    std::vector<int> after;   // once it has gone
    bool last_ends_at_once;
};

class SessionEndAfterTheEnd : public ::testing::TestWithParam<AfterTheEnd> {};

// The object goes after the orderly end, while the program is being taken down, which may hang:
// Ctrl+C pressed again still ends the process at once, whether its first press came before or
// after; the signals of a logout that come late are only recorded, so an end that went well keeps
// its status.
TEST_P(SessionEndAfterTheEnd, CtrlCPressedAgainStillEndsTheProcessAtOnce) {
    const AfterTheEnd& end = GetParam();
    DefaultActions();
    const testsupport::CtrlCPressed not_yet(false);
    {
        os::SessionEnd session_end;
        int requested = 0;
        QObject::connect(&session_end, &os::SessionEnd::requested, [&] { ++requested; });
        for (const int number : end.before) ASSERT_EQ(::raise(number), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return requested > 0; }, 5000));
    }
    RaiseInTurn(end.after, end.last_ends_at_once, [](size_t) {});
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndAfterTheEnd,
                         ::testing::Values(AfterTheEnd{"IntThenIntAfter", {SIGINT}, {SIGINT}, true},
                                           AfterTheEnd{"TermThenIntTwiceAfter", {SIGTERM}, {SIGINT, SIGINT}, true},
                                           AfterTheEnd{"TermThenLogoutAfter", {SIGTERM}, {SIGTERM, SIGHUP}, false},
                                           AfterTheEnd{"IntThenLogoutAfter", {SIGINT}, {SIGHUP, SIGTERM}, false}),
                         [](const ::testing::TestParamInfo<AfterTheEnd>& test) {
                             return std::string(test.param.name);
                         });

struct Arrival {
    const char* name;
    bool ignored_before;     // as under nohup
    std::vector<int> early;  // recorded from the program's first step on, before the object is made
    int requested;
};

class SessionEndArrival : public ::testing::TestWithParam<Arrival> {};

// Signals that come while the program is still being built are recorded, blocking nothing, and
// then wake the loop once like a later one; started with nohup, a closed terminal never ends the
// program.
TEST_P(SessionEndArrival, IsActedOnOnceUnlessIgnoredBefore) {
    const Arrival& arrival = GetParam();
    DefaultActions();
    if (arrival.ignored_before) ::signal(SIGHUP, SIG_IGN);
    if (!arrival.early.empty()) {
        os::RecordSessionEndSignals();
        sigset_t blocked;
        std::thread([&] { ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked); }).join();
        for (const int number : kSessionEndSignals)
            EXPECT_FALSE(::sigismember(&blocked, number)) << sigabbrev_np(number) << " blocked in a new thread";
        for (const int number : arrival.early) ASSERT_EQ(::raise(number), 0) << "recorded, it does not end the process";
    }
    os::SessionEnd session_end;
    int requested = 0;
    QObject::connect(&session_end, &os::SessionEnd::requested, [&] { ++requested; });
    if (arrival.early.empty()) ::raise(SIGHUP);
    EXPECT_EQ(QTest::qWaitFor([&] { return requested > 0; }, arrival.requested > 0 ? 5000 : 50), arrival.requested > 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(requested, arrival.requested);
    ::signal(SIGHUP, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, SessionEndArrival,
                         ::testing::Values(Arrival{"RecordedFromTheStart", false, {SIGHUP}, 1},
                                           Arrival{"TwoDifferentRecordedFromTheStart", false, {SIGTERM, SIGHUP}, 1},
                                           Arrival{"IgnoredBefore", true, {}, 0},
                                           Arrival{"IgnoredAndRecordedFromTheStart", true, {SIGHUP}, 0}),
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
