/*
 * Sends synthetic mouse presses, releases and moves straight to a widget through sendEvent, with
 * the local and global positions derived from each other by the widget's mapping.
 */
#pragma once
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testsupport {

// Mouse events straight to a widget, with the exact button state a test needs.
inline void SendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void SendMove(QWidget* target, QPoint global, Qt::MouseButtons buttons) {
    // A move changes no button, so the event's button is NoButton while `buttons` says which are
    // held during a drag.
    QMouseEvent event(QEvent::MouseMove, QPointF(target->mapFromGlobal(global)), QPointF(global), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void Press(QWidget* target, Qt::MouseButton button) {
    // Qt reports the button state after the event, so a press already counts its own button as
    // held.
    SendMouse(target, QEvent::MouseButtonPress, QPoint(2, 2), button, button);
}

inline void Release(QWidget* target, Qt::MouseButton button) {
    // After a release nothing is held, so the state is NoButton even though the event names the
    // released button.
    SendMouse(target, QEvent::MouseButtonRelease, QPoint(2, 2), button, Qt::NoButton);
}

}  // namespace testsupport
