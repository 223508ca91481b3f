#pragma once
#include <QObject>
#include <QTimer>

namespace ui {

// The classic timer control: ticks every interval while enabled. Enabling it (also when it is
// already enabled) or changing the interval starts the interval afresh; disabling it stops the
// ticks at once. An interval of 0 never ticks.
class VbTimer : public QObject {
    Q_OBJECT
public:
    explicit VbTimer(int interval_ms = 0, QObject* parent = nullptr);

    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

signals:
    void timeout();

private:
    void restart();

    QTimer timer_;
    int interval_;
    bool enabled_ = false;
};

}  // namespace ui
