/*
 * Filters the control's own mouse events without consuming any: each press raises pressed(), and a
 * left release that follows a left press seen here raises clicked() when it lands over the
 * control.
 */
#include "platform/ui/mouse_watch.h"

#include <QMouseEvent>
#include <QWidget>

namespace ui {

MouseWatch::MouseWatch(QWidget* control) : QObject(control), control_(control) { control->installEventFilter(this); }

bool MouseWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_ || !control_->isEnabled()) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) left_down_ = true;
        emit pressed(mouse->button());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !left_down_) return false;
        left_down_ = false;
        // Dragging off the control before letting go clears the press but raises no click.
        if (control_->rect().contains(mouse->position().toPoint())) emit clicked();
    }
    return false;
}

}  // namespace ui
