#pragma once
#include <QChar>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <map>
#include <utility>
#include <vector>

// The ink single characters of a font at its pixel size leave, each drawn alone white on black as
// a screen draws it: smoothed, or not at all where the font's style strategy says NoAntialias. A
// smoothed pixel is ink where it comes out at least half as light as the character's colour.
namespace glyphs {

// The pixels one character inks on a picture of the size every character of the font is drawn on:
// each pixel's state row by row, and the inked ones.
struct Ink {
    std::vector<bool> pixels;
    std::vector<std::pair<int, int>> inked;
    bool Blank() const { return inked.empty(); }
    bool operator==(const Ink& other) const { return pixels == other.pixels; }
};

class CharacterInk {
public:
    explicit CharacterInk(const QFont& font);

    // Whether the font draws the character, itself or through the font it falls back to; one that
    // no font has shows as a box or not at all.
    bool Draws(QChar c) const;
    // The ink of a character whose pen starts `place` (0 <= place < 1) pixels right of a pixel's
    // left edge.
    const Ink& Of(QChar c, qreal place);
    // How many whole pixels further right the right-hand one of two characters drawn side by side
    // must stand, the left one's pen at `place`, so that neither's ink covers or touches by a side
    // the other's; 0 where they already keep apart.
    int Parting(QChar left, QChar right, qreal place);

private:
    bool Inked(const Ink& ink, int x, int y) const;

    QFont font_;
    QFontMetrics metrics_;
    QFontMetricsF advances_;
    // The picture every character is drawn on, and where its pen starts there: room for ink half
    // an em before the pen and an em and a half after it, and a pixel above and below the line.
    int width_;
    int height_;
    QPointF pen_;
    std::map<std::pair<char16_t, long>, Ink> inks_;
};

}  // namespace glyphs
