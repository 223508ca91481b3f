/*
 * Draws a number label by fitting its text once per change and painting the kept glyphs. Current()
 * compares the label's present text, font, room, contents, alignment and baseline with the kept
 * fitting. When any of them differs, it asks FitNumber for the largest size at which Place puts
 * the ink inside Room(), then keeps the chosen text, size, origin and glyph runs. KeepNumbersApart
 * writes room_ and baseline_ directly, and these then take the place of rect() and the baseline
 * derived from the alignment.
 */
#include "platform/ui/number_label.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/character_metrics.h"
#include "platform/ui/legible_size.h"

namespace ui {
namespace {

// The characters of number texts: their ink lies between the baseline and the top of the digits.
const QString kNumberCharacters = QStringLiteral("0123456789+-.E");

}  // namespace

NumberLabel::NumberLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setTextFormat(Qt::PlainText); }

QRect NumberLabel::Room() const { return room_.value_or(rect()); }

FittedText NumberLabel::Shown() const { return Current().shown; }

NumberLabel::Fitting NumberLabel::Now() const {
    return {text(), font(), Room(), contentsRect(), alignment(), Baseline()};
}

const NumberLabel::Drawn& NumberLabel::Current() const {
    Fitting now = Now();
    if (drawn_ && drawn_->fitting == now) return *drawn_;
    const int own = PixelSize(now.font);
    // The label's own size reuses its font unchanged; every other size is a copy of that font set
    // to that many pixels.
    const auto at = [&](int pixels) { return pixels == own ? now.font : AtPixels(now.font, pixels); };
    const FittedText shown = FitNumber(now.text, NumberSizes(now.font), [&](const QString& t, int pixels) {
        const Placed placed = Place(at(pixels), t);
        // A text with no ink, such as an empty one, counts as fitting at any size.
        return placed.ink.isEmpty() || now.room.contains(placed.ink);
    });
    const QFont drawn = at(shown.pixels);
    drawn_ = Drawn{std::move(now), shown, Place(drawn, shown.text).origin, LineGlyphs(drawn, shown.text)};
    return *drawn_;
}

int NumberLabel::Baseline() const {
    if (baseline_) return *baseline_;
    const QRect box = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    // The baseline sits one descent above the box's bottom edge, e.g. a 20-pixel box at top 0 with
    // descent 3 puts it at 19 + 1 - 3 = 17.
    if (alignment() & Qt::AlignBottom) return box.bottom() + 1 - metrics.descent();
    // The font's line is centred in the box and the baseline lies one ascent below that line's
    // top; with no vertical flag the line starts at the box's top.
    if (alignment() & Qt::AlignVCenter) return box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
    return box.top() + metrics.ascent();
}

NumberLabel::Placed NumberLabel::Place(const QFont& font, const QString& text) const {
    const LineMetrics line = MeasureLine(font, text);
    const int advance = static_cast<int>(std::lround(line.advance));
    const QRect box = contentsRect();
    // Aligned by the text's advance, as labels align; moved in where a glyph's ink reaches past it.
    int left = std::max(box.left(), box.left() - line.ink.left());
    if (alignment() & Qt::AlignRight) {
        // The advance ends on the box's right edge, or the text moves further left when the last
        // glyph's ink reaches past it.
        left = std::min(box.right() + 1 - advance, box.right() - line.ink.right());
    } else if (alignment() & Qt::AlignHCenter) {
        // Centring uses the advance alone, with no correction for overhanging ink.
        left = box.left() + (box.width() - advance) / 2;
    }
    const QPoint origin(left, Baseline());
    return {origin, line.ink.translated(origin)};
}

void NumberLabel::paintEvent(QPaintEvent* /*event*/) {
    const Drawn& drawn = Current();
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Clipped to the room, so nothing drawn can reach into a neighbour's room.
    painter.setClipRect(Room());
    for (const QGlyphRun& run : drawn.glyphs) painter.drawGlyphRun(drawn.origin, run);
}

void KeepNumbersApart(std::span<NumberLabel* const> labels) {
    std::vector<QRect> rooms;  // in the parent's coordinates
    // Each room starts from the label's present room, so a second call can only narrow rooms
    // further.
    for (const NumberLabel* label : labels) rooms.push_back(label->Room().translated(label->pos()));
    for (size_t a = 0; a < labels.size(); ++a) {
        for (size_t b = a + 1; b < labels.size(); ++b) {
            const QRect box_a = labels[a]->geometry();
            const QRect box_b = labels[b]->geometry();
            const QRect shared = box_a & box_b;
            if (shared.isEmpty()) continue;
            // Side by side: they share more of their height than of their width.
            if (shared.height() * std::min(box_a.width(), box_b.width()) >
                shared.width() * std::min(box_a.height(), box_b.height())) {
                // On a tie in x, a is the left label. E.g. boxes spanning columns 0–49 and 40–89
                // share 40–49, which leaves the left room 0–39 and the right room 50–89.
                const bool a_left = labels[a]->x() <= labels[b]->x();
                QRect& left = rooms[a_left ? a : b];
                QRect& right = rooms[a_left ? b : a];
                left.setRight(std::min(left.right(), shared.left() - 1));
                right.setLeft(std::max(right.left(), shared.right() + 1));
            } else {
                const bool a_upper = labels[a]->y() <= labels[b]->y();
                const NumberLabel& upper = *labels[a_upper ? a : b];
                // The upper label's digit ink ends at its baseline plus the lowest ink of the
                // number characters in its font, in the parent's coordinates. The upper room keeps
                // that row and the lower room starts below it.
                const int ink_bottom =
                    upper.y() + upper.Baseline() + upper.fontMetrics().tightBoundingRect(kNumberCharacters).bottom();
                QRect& upper_room = rooms[a_upper ? a : b];
                QRect& lower_room = rooms[a_upper ? b : a];
                upper_room.setBottom(std::min(upper_room.bottom(), ink_bottom));
                lower_room.setTop(std::max(lower_room.top(), ink_bottom + 1));
            }
        }
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        // The baseline is fixed from the font and alignment of now, before room_ is set; a label
        // that already has a fixed baseline keeps it.
        labels[i]->baseline_ = labels[i]->Baseline();
        // Rooms are moved back into each label's own coordinates, as Room() answers them.
        labels[i]->room_ = rooms[i].translated(-labels[i]->pos());
        labels[i]->update();
    }
}

}  // namespace ui
