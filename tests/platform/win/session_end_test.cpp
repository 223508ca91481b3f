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

// Started with nohup, a closed terminal must not end the program.
TEST(SessionEnd, ASignalIgnoredBeforeStaysIgnored) {
    ::signal(SIGHUP, SIG_IGN);
    {
        win::SessionEnd session_end;
        int requested = 0;
        QObject::connect(&session_end, &win::SessionEnd::requested, [&] { ++requested; });
        ::raise(SIGHUP);
        QTest::qWait(50);
        EXPECT_EQ(requested, 0);
    }
    struct sigaction now {};
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::signal(SIGHUP, SIG_DFL);
}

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
