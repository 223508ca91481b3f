/*
 * Draws its text in the largest size that holds it, between its designed font's size and the
 * smallest legible text size. Each text change, resize or font change from outside runs Refit: it
 * asks FitText for the text and size using Fits, sets that font, computes a baseline from the
 * rendered ink, moves the text line there and swaps the tooltip. designed_ holds the font set from
 * outside, and refitting_ keeps Refit's own setFont from overwriting it. paintEvent leaves drawing
 * to QLineEdit while the text is whole, and otherwise draws the shortened text itself at
 * baseline_.
 */
#include "platform/ui/fitted_line_edit.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/ui/caption_fit.h"
#include "platform/ui/controls.h"
#include "platform/ui/legible_size.h"

namespace ui {
namespace {

// A line edit keeps this many pixels between its face's sides and its text, and a pixel for the
// cursor behind the text; a text that needs more is scrolled, and then partly hidden.
constexpr int kSideMargin = 2;
constexpr int kCursorWidth = 1;

// The pixels a text covers when drawn in a font, its baseline's start at (0, 0): the glyphs' ink
// with its smoothed edges, which may reach a row beyond the font's measured letters.
QRect RenderedInk(const QFont& font, const QString& text) {
    // A margin of one line height on every side leaves room for ink above the ascent, below the
    // descent or beyond the advance. Example: height 12, ascent 10 gives an image 36 pixels tall
    // with the baseline at row 22.
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0) ink |= QRect(x, y, 1, 1);
    }
    // Shifts the ink back so that it is measured from the baseline's start. In the example, an ink
    // row at image row 13 becomes -9, nine rows above the baseline.
    return ink.translated(-margin, -margin - metrics.ascent());
}

}  // namespace

FittedLineEdit::FittedLineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent), designed_(font()) {
    connect(this, &QLineEdit::textChanged, this, &FittedLineEdit::Refit);
    Refit();
}

QFont FittedLineEdit::FontAt(int pixels) const {
    // At the designed size the designed font itself is used; any other size uses AtPixels.
    return pixels == PixelSize(designed_) ? designed_ : AtPixels(designed_, pixels);
}

bool FittedLineEdit::Fits(const QString& text, int pixels) const {
    const QFont font = FontAt(pixels);
    const QFontMetrics metrics(font);
    const QRect face = LineEditFace(*this);
    // A negative bearing means the ink reaches past the advance on that side, so those pixels
    // count as needed width. Example: advance 100, cursor 1 and bearings 1 need 102 pixels, and a
    // face 106 wide leaves exactly 102 after its two side margins.
    const int bearings = std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    return metrics.horizontalAdvance(text) + kCursorWidth + bearings <= face.width() - 2 * kSideMargin &&
           RenderedInk(font, text).height() <= face.height();
}

int FittedLineEdit::Baseline(const QString& text, const QFont& font) const {
    const QFontMetrics metrics(font);
    const QRect face = LineEditFace(*this);
    // Example: face top 2, height 20, font height 15, ascent 12 gives 2 + 3 + 12 = 17.
    const int centred = face.top() + (face.height() - metrics.height() + 1) / 2 + metrics.ascent();
    const QRect ink = RenderedInk(font, text);
    if (ink.isEmpty()) return centred;
    // The lower bound puts the ink's top on the face's top, and the upper bound puts its bottom on
    // the face's bottom. When the ink is taller than the face, max keeps the top in view. Example:
    // ink rows -13 to 3 in a face from 2 to 21 allow baselines 15 to 18, so 17 stays.
    return std::clamp(centred, face.top() - ink.top(), std::max(face.top() - ink.top(), face.bottom() - ink.bottom()));
}

void FittedLineEdit::Refit() {
    const FittedText shown =
        FitText(text(), TextSizes(designed_), [this](const QString& t, int pixels) { return Fits(t, pixels); });
    const QFont font = FontAt(shown.pixels);
    // Marks the FontChange raised by setFont as Refit's own, so changeEvent does not take the
    // fitted font as the new designed one.
    refitting_ = true;
    setFont(font);
    refitting_ = false;
    baseline_ = Baseline(shown.text, font);
    PlaceTextLine(this, baseline_ - QFontMetrics(font).ascent());
    // Keeps the box's own tooltip when a whole text becomes shortened, and restores it once the
    // text is whole again.
    if (shown_.whole && !shown.whole) tip_ = toolTip();
    if (!shown.whole) {
        SetToolTip(this, text());
    } else if (!shown_.whole) {
        setToolTip(tip_);
    }
    shown_ = shown;
    update();
}

void FittedLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    Refit();
}

void FittedLineEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && !refitting_) {
        designed_ = font();
        Refit();
    }
}

void FittedLineEdit::paintEvent(QPaintEvent* event) {
    // Only a whole text gets QLineEdit's own drawing, with its cursor and selection. A shortened
    // one gets just the panel and the shortened text.
    if (shown_.whole) return QLineEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPoint(LineEditFace(*this).left() + kSideMargin, baseline_), shown_.text);
}

}  // namespace ui
