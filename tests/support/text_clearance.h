#pragma once
// Whether the texts of a window stand clear of their neighbours, measured in the pixels the window
// draws: every caption, check box and option with a text (indicator and text) leaves at least one
// blank pixel between its ink and the controls beside it (the box of a text box, list or button,
// what a check box or option draws), and inside a frame between its ink and the frame's border.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/frame.h"
#include "platform/ui/number_label.h"
#include "tests/support/changed_pixels.h"

namespace testsupport {

inline bool TakesInput(const QWidget& control) {
    return qobject_cast<const QAbstractButton*>(&control) != nullptr ||
           qobject_cast<const QLineEdit*>(&control) != nullptr || qobject_cast<const QComboBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(&control) != nullptr;
}

inline bool IsOption(const QWidget& control) {
    return qobject_cast<const QCheckBox*>(&control) != nullptr ||
           qobject_cast<const QRadioButton*>(&control) != nullptr;
}

inline QString TextOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return qobject_cast<const ui::NumberLabel*>(label) == nullptr ? label->text() : QString();
    return IsOption(control) ? qobject_cast<const QAbstractButton*>(&control)->text() : QString();
}

// The pixels of its parent that a control changes when it is shown.
inline QRect InkOf(QWidget& control) {
    QWidget& parent = *control.parentWidget();
    const QRect around = control.geometry().adjusted(-4, -4, 4, 4) & parent.rect();
    control.hide();
    const QImage without = parent.grab(around).toImage();
    control.show();
    return ChangedPixels(without, parent.grab(around).toImage()).translated(around.topLeft());
}

// Whether a caption must keep clear of a neighbour: anything but a transparent text label.
inline bool CoveredByCaption(const QWidget& neighbour) {
    const auto* label = qobject_cast<const QLabel*>(&neighbour);
    return label == nullptr || label->autoFillBackground();
}

// What keeps a control from standing clear, or nothing: its ink comes within a pixel of its frame's
// border or of a neighbour it must keep clear of (for a check box or option, a control beside it
// that takes input; for a caption, any control but a transparent text label), or, for a caption,
// its box lies on such a control and would take the clicks meant for it. Of a neighbouring check
// box or option, what it draws counts.
inline std::string WhyNotClear(QWidget& control) {
    const QRect ink = InkOf(control);
    if (ink.isEmpty()) return {};
    const bool caption = qobject_cast<const QLabel*>(&control) != nullptr;
    const QRect with_gap = ink.adjusted(-1, -1, 1, 1);
    for (QWidget* neighbour : control.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (neighbour == &control || !neighbour->isVisible()) continue;
        if (!(caption ? CoveredByCaption(*neighbour) : TakesInput(*neighbour))) continue;
        const QRect taken = IsOption(*neighbour) ? InkOf(*neighbour) : neighbour->geometry();
        if (with_gap.intersects(taken)) return "touches " + neighbour->objectName().toStdString();
        if (caption && control.geometry().intersects(taken)) return "lies on " + neighbour->objectName().toStdString();
    }
    if (const auto* frame = qobject_cast<const ui::Frame*>(control.parentWidget())) {
        // The border is two lines wide: inside them a pixel stays blank.
        if (!frame->BorderRect().adjusted(2, 2, -2, -2).contains(with_gap)) return "touches its frame's border";
    }
    return {};
}

// Every visible caption, check box and option with a text stands clear, but those the design leaves
// no room for.
inline void ExpectTextsClear(QWidget& window, const std::vector<const QWidget*>& left_as_designed = {}) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || TextOf(*control).isEmpty()) continue;
        if (std::find(left_as_designed.begin(), left_as_designed.end(), control) != left_as_designed.end()) continue;
        SCOPED_TRACE(control->objectName().toStdString() + " \"" + TextOf(*control).toStdString() + "\"");
        EXPECT_EQ(WhyNotClear(*control), "");
    }
}

// A caption that moved from its designed place stands clear where it is, and would not one pixel
// further back towards its designed place.
inline void ExpectMovedNoFurtherThanNeeded(QWidget& caption, const QPoint& designed) {
    EXPECT_EQ(WhyNotClear(caption), "");
    const QPoint moved = caption.pos() - designed;
    if (moved.isNull()) return;
    EXPECT_TRUE(moved.x() == 0 || moved.y() == 0) << "along its row or column";
    const QPoint back(moved.x() > 0 ? -1 : moved.x() < 0 ? 1 : 0, moved.y() > 0 ? -1 : moved.y() < 0 ? 1 : 0);
    caption.move(caption.pos() + back);
    EXPECT_NE(WhyNotClear(caption), "") << "moved further than needed";
    caption.move(caption.pos() - back);
}

}  // namespace testsupport
