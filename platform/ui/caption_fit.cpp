#include "platform/ui/caption_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/frame.h"
#include "platform/ui/legible_size.h"
#include "platform/ui/text_fit.h"

namespace ui {
namespace {

// Letters that reach the top and the bottom of a font's letters: full-width kana and kanji, and
// the descenders of Latin small letters.
const QString kTallAndDeepLetters = QStringLiteral("漢ジgpqy");
// A line edit whose text is aligned to the top keeps this many pixels above its line.
constexpr int kLineEditTopGap = 1;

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

QRect LineEditFace(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
}

void PlaceTextLine(QLineEdit* box, int line_top) {
    const QRect face = LineEditFace(*box);
    box->setAlignment((box->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    // The text is drawn within the face less the text margins: margins below zero let it run over
    // the border, up to the box's edges.
    box->setTextMargins(0, line_top - kLineEditTopGap - face.top(), 0, face.bottom() - (box->height() - 1));
}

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
    const QFont font = label->font();
    const FittedText fitted = FitText(label->text(), TextSizes(font), [&](const QString& text, int pixels) {
        return QFontMetrics(AtPixels(font, pixels)).horizontalAdvance(text) <= designed.width();
    });
    if (fitted.pixels != PixelSize(font)) label->setFont(AtPixels(font, fitted.pixels));
    if (!fitted.whole) {
        SetToolTip(label, label->text());
        label->setText(fitted.text);
    }
}

void FitTextHeight(QLineEdit* box) {
    const QFontMetrics metrics(box->font());
    const QRect letters = metrics.tightBoundingRect(kTallAndDeepLetters);  // about the baseline
    if (LineEditFace(*box).height() >= letters.height()) return;
    const int baseline = (box->height() - letters.height()) / 2 - letters.top();
    PlaceTextLine(box, baseline - metrics.ascent());
}

}  // namespace ui
