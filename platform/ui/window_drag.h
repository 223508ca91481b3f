#pragma once
#include <QObject>
#include <QPoint>

class QWidget;

namespace ui {

// Lets the user move a window without a caption bar by dragging some of its parts: a mouse
// move over a watched part with the left button alone held moves the window with the mouse.
// The window manager moves it where it can; elsewhere the window follows the mouse itself.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    explicit WindowDrag(QWidget* window);

    // Makes a part (or the window itself, for its background) a handle for dragging.
    void watch(QWidget* part);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drag(QPoint global);

    QWidget* window_;
    bool following_ = false;
    QPoint offset_;
};

}  // namespace ui
