#pragma once
// What a user does with the mouse and what the event loop does after it.
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

namespace testsupport {

// Drags data over a control and drops it there, as the window system does: the drop comes only
// when the control accepts the drag. Answers whether it was dropped.
inline bool DragAndDrop(QWidget* target, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

inline bool DropPaths(QWidget* target, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    data.setUrls(urls);
    return DragAndDrop(target, data);
}

// Types text into a control one character at a time, as a keyboard with those characters does
// (QTest types ASCII only).
inline void Type(QWidget* target, const QString& text) {
    for (const uint character : text.toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier,
                        QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1));
        QApplication::sendEvent(target, &press);
    }
}

inline bool DropText(QWidget* target, const QString& text) {
    QMimeData data;
    data.setText(text);
    return DragAndDrop(target, data);
}

// Runs what the event loop runs after a user action: the pending events, then the deletions that
// closed windows have asked for.
inline void RunDeferredDeletes() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testsupport
