#pragma once
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace win {

// Holds the signals of the end of the session back in the calling thread and the threads it
// starts from now on, until a SessionEnd takes them: the program's first step, so that one that
// comes while the program is still being built is acted on as soon as the program can.
void HoldSessionEndSignals();

// The end of the user's session as it reaches a running program: on Linux the signals SIGTERM
// (logout, shutdown, kill), SIGHUP (the terminal closed) and SIGINT (Ctrl+C). While an object
// of this class lives, the first such signal only wakes the event loop, which then emits
// `requested`; a further one ends the process at once, as the signal does by default. A signal
// held back before the object was made counts as one that comes at once. A signal that was
// ignored when the object was made (nohup) stays ignored. One object at a time, made in the
// thread that runs the event loop.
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
};

}  // namespace win
