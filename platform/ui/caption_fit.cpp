#include "platform/ui/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/dialog_controls.h"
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

// Blank pixels kept between a text's ink and what it must not touch.
constexpr int kClearance = 1;

// The pixels a control draws over its parent, its background left out, about its top-left corner:
// those it changes on a ground of a colour no control draws in.
QRect InkOf(QWidget& control) {
    constexpr QRgb kGround = 0xFFFF00FF;
    QImage image(control.size(), QImage::Format_RGB32);
    image.fill(kGround);
    control.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != kGround) ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

// The ink of a label's text in a box of a size, in a font.
QRect TextInk(const QLabel& label, QSize size, const QFont& font) {
    QLabel probe(label.text());
    probe.setTextFormat(label.textFormat());
    probe.setAlignment(label.alignment());
    probe.setIndent(label.indent());
    probe.setMargin(label.margin());
    probe.setFont(font);
    probe.resize(size);
    return InkOf(probe);
}

bool IsOption(const QWidget& control) {
    return qobject_cast<const QCheckBox*>(&control) != nullptr ||
           qobject_cast<const QRadioButton*>(&control) != nullptr;
}

// Where a text may stand: inside a frame's border, else anywhere on its parent.
QRect RoomOn(const QWidget& parent) {
    const auto* frame = qobject_cast<const Frame*>(&parent);
    return frame != nullptr ? frame->BorderRect().adjusted(2, 2, -2, -2) : parent.rect();
}

// Text labels without a background may overlap; anything else must stay uncovered by a caption.
bool CoveredByCaption(const QWidget& neighbour) {
    const auto* label = qobject_cast<const QLabel*>(&neighbour);
    return label == nullptr || label->autoFillBackground();
}

// What a control's text must keep clear of on its parent: the neighbours a predicate names; of a
// check box or option, what it draws (its box reaches past its indicator and text).
class Surroundings {
public:
    Surroundings(QWidget& control, bool (*counts)(const QWidget&)) : room_(RoomOn(*control.parentWidget())) {
        for (QWidget* neighbour : control.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (neighbour == &control || neighbour->isHidden() || !counts(*neighbour)) continue;
            taken_.push_back(IsOption(*neighbour) ? InkOf(*neighbour).translated(neighbour->pos())
                                                  : neighbour->geometry());
        }
    }

    // Whether what a control draws at a place of the parent keeps its clearance inside the room and
    // from the others, and its box (which takes the clicks there) lies on none of them.
    bool Clear(const QRect& drawn, const QRect& box = QRect()) const {
        const QRect kept = drawn.adjusted(-kClearance, -kClearance, kClearance, kClearance) | box;
        return room_.contains(kept) &&
               std::none_of(taken_.begin(), taken_.end(), [&](const QRect& other) { return other.intersects(kept); });
    }

    const QRect& Room() const { return room_; }

private:
    QRect room_;
    std::vector<QRect> taken_;
};

int TextWidth(const QString& text, const QFont& font) { return QFontMetrics(font).horizontalAdvance(text); }

// Shows a control's text in a font, or where not even the smallest size holds it, its beginning
// with "…" and the whole text as the control's tooltip.
template <typename Control>
void ShowFitted(Control* control, const FittedText& fitted, const QFont& font) {
    if (fitted.pixels != PixelSize(font)) control->setFont(AtPixels(font, fitted.pixels));
    if (!fitted.whole) {
        SetToolTip(control, control->text());
        control->setText(fitted.text);
    }
}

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
    const QFont font = label->font();
    const Surroundings around(*label, CoveredByCaption);
    const auto clear = [&](const QRect& place, const QRect& ink) {
        return around.Clear(ink.translated(place.topLeft()), place);
    };
    if (TextWidth(label->text(), font) <= designed.width() && clear(designed, TextInk(*label, designed.size(), font)))
        return;
    // In each size from the designed one down, rows below the text are left out and the label
    // moves by the fewest pixels that clear the others, left or up before right or down.
    const FitSizes sizes = TextSizes(font);
    const QSize parent = label->parentWidget()->size();
    for (int pixels = sizes.designed; pixels >= std::min(sizes.designed, sizes.smallest); --pixels) {
        const QFont at = pixels == sizes.designed ? font : AtPixels(font, pixels);
        const QSize size(std::max(designed.width(), TextWidth(label->text(), at)),
                         std::min(designed.height(), QFontMetrics(at).height()));
        const QRect ink = TextInk(*label, size, at);
        for (int shift = 0; shift <= std::max(parent.width(), parent.height()); ++shift) {
            for (const QPoint step : {QPoint(-shift, 0), QPoint(0, -shift), QPoint(shift, 0), QPoint(0, shift)}) {
                const QRect place(designed.topLeft() + step, size);
                if (!clear(place, ink)) continue;
                if (pixels != sizes.designed) label->setFont(at);
                return label->setGeometry(place);
            }
        }
    }
    const FittedText fitted = FitText(label->text(), sizes, [&](const QString& text, int pixels) {
        return TextWidth(text, AtPixels(font, pixels)) <= designed.width();
    });
    ShowFitted(label, fitted, font);
}

void FitOptionText(QAbstractButton* option) {
    const Surroundings around(*option, TakesClicks);
    const QRect placed = option->geometry();
    // One that stands over its frame's edge is the frame's title.
    if (option->text().isEmpty() || !around.Room().contains(placed.topLeft()) ||
        around.Clear(InkOf(*option).translated(placed.topLeft()))) {
        return;
    }
    // The box keeps its place and ends inside the room, no lower than its indicator.
    const QRect room = around.Room().adjusted(0, 0, -kClearance, -kClearance);
    QStyleOptionButton look;
    look.initFrom(option);
    const bool round = qobject_cast<QRadioButton*>(option) != nullptr;
    const int indicator = option->style()->pixelMetric(
        round ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &look, option);
    option->resize(std::min(placed.width(), room.right() + 1 - placed.left()),
                   std::max(indicator, std::min(placed.height(), room.bottom() + 1 - placed.top())));
    const QFont font = option->font();
    const QString text = option->text();
    const FittedText fitted = FitText(text, TextSizes(font), [&](const QString& shown, int pixels) {
        option->setFont(AtPixels(font, pixels));
        option->setText(shown);
        return around.Clear(InkOf(*option).translated(placed.topLeft()));
    });
    option->setFont(font);
    option->setText(text);
    ShowFitted(option, fitted, font);
}

void FitTextHeight(QLineEdit* box) {
    const QFontMetrics metrics(box->font());
    const QRect letters = metrics.tightBoundingRect(kTallAndDeepLetters);  // about the baseline
    if (LineEditFace(*box).height() >= letters.height()) return;
    const int baseline = (box->height() - letters.height()) / 2 - letters.top();
    PlaceTextLine(box, baseline - metrics.ascent());
}

}  // namespace ui
