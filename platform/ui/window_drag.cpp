/*
 * Filters the mouse events of watched parts. A press resets the state, and a left-button move
 * calls drag. On the first move, drag hands the move to the window manager or records the mouse's
 * offset from the window. A release ends the drag and is swallowed when a drag ran.
 */
#include "platform/ui/window_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window_(window) {}

void WindowDrag::watch(QWidget* part) { part->installEventFilter(this); }

bool WindowDrag::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: state_ = State::Idle; return false;
        case QEvent::MouseButtonRelease: {
            const bool ends_drag = state_ != State::Idle;
            state_ = State::Idle;
            return ends_drag;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A move with no button held resets the state, so the next left-button move starts a
            // new drag.
            if (mouse->buttons() == Qt::NoButton) state_ = State::Idle;
            if (mouse->buttons() != Qt::LeftButton) return false;
            drag(mouse->globalPosition().toPoint());
            return true;
        }
        default: return false;
    }
}

void WindowDrag::drag(QPoint global) {
    switch (state_) {
        case State::Following: window_->move(global - offset_); return;
        case State::MovedBySystem: return;
        case State::Idle:
            if (window_->windowHandle() != nullptr && window_->windowHandle()->startSystemMove()) {
                state_ = State::MovedBySystem;
            } else {
                state_ = State::Following;
                offset_ = global - window_->pos();
            }
    }
}

}  // namespace ui
