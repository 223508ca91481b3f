#include "platform/ui/window_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window_(window) {}

void WindowDrag::watch(QWidget* part) { part->installEventFilter(this); }

bool WindowDrag::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) following_ = false;
    if (event->type() != QEvent::MouseMove) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->buttons() != Qt::LeftButton) {
        following_ = false;
        return false;
    }
    drag(mouse->globalPosition().toPoint());
    return true;
}

void WindowDrag::drag(QPoint global) {
    if (following_) {
        window_->move(global - offset_);
        return;
    }
    if (window_->windowHandle() != nullptr && window_->windowHandle()->startSystemMove()) return;
    following_ = true;
    offset_ = global - window_->pos();
}

}  // namespace ui
