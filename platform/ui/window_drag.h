#pragma once
#include <QObject>
#include <QPoint>

class QWidget;

namespace ui {

// Lets the user move a window without a caption bar by dragging some of its parts: a mouse
// move over a watched part with the left button alone held moves the window with the mouse.
// The window manager moves it where it can; elsewhere the window follows the mouse itself.
// The release that ends a drag is not passed on, so a drag never counts as a click.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    explicit WindowDrag(QWidget* window);

    // Makes a part (or the window itself, for its background) a handle for dragging. Install it
    // after any click watch of the same part, so that it sees the events first.
    void watch(QWidget* part);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, MovedBySystem, Following };

    void drag(QPoint global);

    QWidget* window_;
    State state_ = State::Idle;
    QPoint offset_;
};

}  // namespace ui
