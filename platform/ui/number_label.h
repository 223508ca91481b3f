#pragma once
#include <QGlyphRun>
#include <QLabel>
#include <QList>
#include <optional>
#include <span>

#include "platform/ui/text_fit.h"

namespace ui {

// A transparent label that shows a number, whole, in its font or the largest smaller size that
// holds it (text_fit.h): never cut, never printed over a neighbour. Its text (text()) stays the
// number as given; only the drawing changes. Its ink stays inside its room: the label's box, or
// the part of it that KeepNumbersApart leaves it. The number stands on a baseline of its own,
// whatever size it is drawn in: that of its font's line where the label's alignment puts it, or
// the one KeepNumbersApart fixed.
//
// The number is fitted once for each change of its text, font or room, and what it is drawn as
// (text, size, glyphs and place) is kept for the paints until the next change; a paint draws the
// kept glyphs and shapes nothing.
class NumberLabel : public QLabel {
    Q_OBJECT
public:
    NumberLabel(const QString& text, QWidget* parent);

    // The part of the label, in its own coordinates, that the number's ink may cover.
    QRect Room() const;
    // The text and size it is drawn in now.
    FittedText Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend void KeepNumbersApart(std::span<NumberLabel* const> labels);

    // What the number is fitted into, and what it is drawn as there.
    struct Fitting {
        QString text;
        QFont font;
        QRect room;
        QRect contents;
        Qt::Alignment alignment;
        int baseline = 0;
        bool operator==(const Fitting&) const = default;
    };
    struct Drawn {
        Fitting fitting;
        FittedText shown;
        QPoint origin;  // the start of its baseline
        QList<QGlyphRun> glyphs;
    };

    int Baseline() const;
    Fitting Now() const;
    // The drawing for the label as it is now: the kept one, or a new fit after a change.
    const Drawn& Current() const;
    // Where a text in a font is drawn from (its baseline's start), and the pixels its ink covers.
    struct Placed {
        QPoint origin;
        QRect ink;
    };
    Placed Place(const QFont& font, const QString& text) const;

    std::optional<QRect> room_;
    std::optional<int> baseline_;
    mutable std::optional<Drawn> drawn_;
};

// Labels of numbers whose boxes overlap each get a room of their own, so that no two numbers can
// ever print over each other, and each is drawn on the baseline of its font as it stands now.
// Boxes side by side (sharing more of their height than of their width) give the shared columns
// to neither: their numbers keep at least that far apart. Boxes one above the other part just below
// the ink that number characters (digits, sign, point, exponent) have in the upper one's font, so
// that both still show in their own fonts where designed.
void KeepNumbersApart(std::span<NumberLabel* const> labels);

}  // namespace ui
