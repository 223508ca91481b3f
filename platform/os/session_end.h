#pragma once
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace os {

// From now on a signal of the end of the session is only recorded, for the SessionEnd made later
// to act on: the program's first step, so that one that comes while the program and its
// libraries are still being built ends it in order as soon as it can act. Nothing is blocked, so
// threads that libraries start meanwhile, and their children, keep the signals as they come. A
// signal ignored until now (nohup) stays ignored. The recording stays for the process's life.
void RecordSessionEndSignals();

// The end of the user's session as it reaches a running program: on Linux the signals SIGTERM
// (logout, shutdown, kill), SIGHUP (the terminal closed) and SIGINT (Ctrl+C). While an object
// of this class lives, they wake the event loop, which then emits `requested` once: any number of
// them, in any order and whether they came before the object was made or after, are one request
// (a logout sends SIGTERM and SIGHUP back to back). Only a second SIGINT, Ctrl+C pressed again,
// ends the process at once, as the signal does by default, also once the object has gone (the
// program being taken down after its orderly end); other signals are then still only recorded.
// One object at a time, made in the thread that runs the event loop.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    explicit SessionEnd(QObject* parent = nullptr);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

signals:
    void requested();

private:
    void Woken();

    std::unique_ptr<QSocketNotifier> notifier_;
    bool requested_ = false;
};

// Tests: whether Ctrl+C counts as pressed once already, so that the next one ends the process at
// once; false forgets a press of an earlier test.
void SetCtrlCPressedForTest(bool pressed);

}  // namespace os
