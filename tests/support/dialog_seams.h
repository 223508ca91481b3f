#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color_picker.h"
#include "platform/win/message_box.h"

namespace testsupport {

// Answers message boxes from a script (vbOK when it runs out) and records every box shown.
class MessageBoxes {
public:
    MessageBoxes() {
        win::SetMessageBoxHandler([this](const win::MessageBoxCall& call) {
            calls.push_back(call);
            if (answers.empty()) return static_cast<int>(win::vbOK);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~MessageBoxes() { win::SetMessageBoxHandler(nullptr); }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    std::deque<int> answers;
    std::vector<win::MessageBoxCall> calls;
};

// Answers the colour picker: the next colour, or a cancel for an empty answer.
class ColorPicks {
public:
    ColorPicks() {
        ui::SetColorPickerHandler([this]() -> std::optional<std::uint32_t> {
            ++shown;
            return next;
        });
    }
    ~ColorPicks() { ui::SetColorPickerHandler(nullptr); }
    ColorPicks(const ColorPicks&) = delete;
    ColorPicks& operator=(const ColorPicks&) = delete;

    std::optional<std::uint32_t> next;
    int shown = 0;
};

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
