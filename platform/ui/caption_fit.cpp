#include "platform/ui/caption_fit.h"

#include <QLabel>
#include <algorithm>

#include "platform/ui/frame.h"

namespace ui {
namespace {

// The narrowest a font is made, in per cent of its normal width.
constexpr int kNarrowestStretch = 50;

// Text labels without a background may overlap; anything else must stay uncovered.
bool Covers(const QWidget& neighbour) {
    const auto* label = qobject_cast<const QLabel*>(&neighbour);
    return label == nullptr || label->autoFillBackground();
}

// Where a label may stand: inside a frame's border, else anywhere on its parent.
QRect Room(const QWidget& parent) {
    const auto* frame = qobject_cast<const Frame*>(&parent);
    return frame != nullptr ? frame->BorderRect().adjusted(2, 2, -2, -2) : parent.rect();
}

bool IsClear(const QLabel& label, const QRect& place) {
    const QWidget& parent = *label.parentWidget();
    if (!Room(parent).contains(place)) return false;
    for (const QWidget* neighbour : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (neighbour != &label && !neighbour->isHidden() && Covers(*neighbour) &&
            neighbour->geometry().intersects(place)) {
            return false;
        }
    }
    return true;
}

int TextWidth(const QLabel& label, const QFont& font) { return QFontMetrics(font).horizontalAdvance(label.text()); }

}  // namespace

void FitCaption(QLabel* label) {
    const QRect designed = label->geometry();
    if (IsClear(*label, designed) && TextWidth(*label, label->font()) <= designed.width()) return;
    // Rows below the text are left out before the label moves.
    const QSize size(std::max(designed.width(), TextWidth(*label, label->font())),
                     std::min(designed.height(), label->fontMetrics().height()));
    for (int shift = 0; shift <= std::max(designed.left(), designed.top()); ++shift) {
        for (const QPoint step : {QPoint(shift, 0), QPoint(0, shift)}) {
            const QRect place(designed.topLeft() - step, size);
            if (IsClear(*label, place)) return label->setGeometry(place);
        }
    }
    QFont font = label->font();
    for (int stretch = 99; stretch >= kNarrowestStretch && TextWidth(*label, font) > designed.width(); --stretch) {
        font.setStretch(stretch);
    }
    label->setFont(font);
}

}  // namespace ui
