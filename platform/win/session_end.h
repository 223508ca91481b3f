#pragma once
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace win {

// The end of the user's session as it reaches a running program: on Linux the signals SIGTERM
// (logout, shutdown, kill), SIGHUP (the terminal closed) and SIGINT (Ctrl+C). While an object
// of this class lives, the first such signal only wakes the event loop, which then emits
// `requested`; a further one ends the process at once, as the signal does by default. A signal
// that was ignored when the object was made (nohup) stays ignored. One object at a time.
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
