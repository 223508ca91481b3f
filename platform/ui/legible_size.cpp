#include "platform/ui/legible_size.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace ui {
namespace {

// Drawn white on black as a screen draws it, a smoothed pixel is ink where it comes out at least half
// as light as the character's colour.
constexpr int kInkGrey = 128;
// The sizes tried, in pixels; a font that loses a mark at every one of them is drawn no smaller
// than the largest.
constexpr int kFirstSizeTried = 4;
constexpr int kLastSizeTried = 32;
// A text places its characters at fractions of a pixel; these stand for all of them.
constexpr qreal kPlaces[] = {0, 0.25, 0.5, 0.75};

const QString kNumberCharacters = QStringLiteral("0123456789.+-E");
const QString kDigits = QStringLiteral("0123456789");
const QStringList kLookalikeLetters = {
    QStringLiteral("ceo"),    QStringLiteral("il1"),  QStringLiteral("シツソン"), QStringLiteral("ぬめ"),
    QStringLiteral("わねれ"), QStringLiteral("はほ"), QStringLiteral("るろ"),     QStringLiteral("日目"),
    QStringLiteral("未末"),   QStringLiteral("人入"),
};

// The characters that can stand side by side in a number text, left and right.
std::vector<std::pair<QChar, QChar>> NumberNeighbours() {
    std::vector<std::pair<QChar, QChar>> pairs;
    for (const QChar digit : kDigits) {
        for (const QChar next : kDigits) pairs.emplace_back(digit, next);
        for (const QChar mark : {u'.', u'E'}) pairs.emplace_back(digit, mark);
        for (const QChar mark : {u'.', u'-', u'+'}) pairs.emplace_back(mark, digit);
    }
    pairs.emplace_back(u'E', u'+');
    pairs.emplace_back(u'E', u'-');
    return pairs;
}

// The ink characters leave on a picture a few characters wide, drawn one at a time in a font
// at one size, each with its pen at a place on the baseline.
class Picture {
public:
    explicit Picture(const QFont& font) : font_(font), pixels_(PixelSize(font)) {}

    // The ink of a character whose pen starts `place` pixels from the picture's origin.
    const std::vector<bool>& Ink(QChar character, qreal place) {
        const auto key = std::make_pair(character.unicode(), std::lround(place * 64));
        auto found = inks_.find(key);
        if (found != inks_.end()) return found->second;
        QImage image(Width(), Height(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(2 * pixels_ + place, 2 * pixels_), QString(character));
        painter.end();
        std::vector<bool> ink(static_cast<size_t>(Width() * Height()));
        for (int y = 0; y < Height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < Width(); ++x) ink[static_cast<size_t>(y * Width() + x)] = qGray(line[x]) >= kInkGrey;
        }
        return inks_.emplace(key, std::move(ink)).first->second;
    }

    // Whether `ink` holds a pixel that `neighbour` neither inks nor touches by a side.
    bool KeepsOwnInk(const std::vector<bool>& ink, const std::vector<bool>& neighbour) const {
        const auto inked = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < Width() && y < Height() && neighbour[static_cast<size_t>(y * Width() + x)];
        };
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                if (ink[static_cast<size_t>(y * Width() + x)] && !inked(x, y) && !inked(x - 1, y) && !inked(x + 1, y) &&
                    !inked(x, y - 1) && !inked(x, y + 1)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Where the right-hand character of a pair starts, its left-hand one starting at 0.
    qreal Advance(QChar left, QChar right) const {
        const QFontMetricsF metrics(font_);
        return metrics.horizontalAdvance(QString(left) + right) - metrics.horizontalAdvance(right);
    }

private:
    int Width() const { return 8 * pixels_; }
    int Height() const { return 3 * pixels_; }

    QFont font_;
    int pixels_;
    std::map<std::pair<char16_t, long>, std::vector<bool>> inks_;
};

bool Blank(const std::vector<bool>& ink) {
    return std::none_of(ink.begin(), ink.end(), [](bool b) { return b; });
}

// Whether every character of a set leaves ink of its own, and none the same as another.
bool AllDistinct(Picture& picture, const QString& characters, qreal place) {
    for (qsizetype a = 0; a < characters.size(); ++a) {
        const std::vector<bool>& ink = picture.Ink(characters[a], place);
        if (Blank(ink)) return false;
        for (qsizetype b = 0; b < a; ++b)
            if (ink == picture.Ink(characters[b], place)) return false;
    }
    return true;
}

bool NumberCharactersKeepTheirMarks(const QFont& font) {
    static const std::vector<std::pair<QChar, QChar>> neighbours = NumberNeighbours();
    Picture picture(font);
    for (const qreal place : kPlaces) {
        if (!AllDistinct(picture, kNumberCharacters, place)) return false;
        for (const auto& [left, right] : neighbours) {
            const std::vector<bool>& left_ink = picture.Ink(left, place);
            const std::vector<bool>& right_ink = picture.Ink(right, place + picture.Advance(left, right));
            if (!picture.KeepsOwnInk(left_ink, right_ink) || !picture.KeepsOwnInk(right_ink, left_ink)) return false;
        }
    }
    return true;
}

bool LookalikeLettersDiffer(const QFont& font) {
    Picture picture(font);
    for (const qreal place : kPlaces)
        for (const QString& letters : kLookalikeLetters)
            if (!AllDistinct(picture, letters, place)) return false;
    return true;
}

// The first size from `from` on at which the font passes a test; the largest size tried when none does.
template <typename Test>
int FirstPassing(const QFont& font, int from, const Test& passes) {
    for (int pixels = from; pixels < kLastSizeTried; ++pixels)
        if (passes(AtPixels(font, pixels))) return pixels;
    return kLastSizeTried;
}

struct Smallest {
    int number;
    int text;
};

// Found once per family, weight, style and smoothing.
const Smallest& SmallestOf(const QFont& font) {
    using Key = std::tuple<QString, int, bool, bool>;
    static std::map<Key, Smallest> found;
    const bool smoothed = !(font.styleStrategy() & QFont::NoAntialias);
    const Key key{font.family(), font.weight(), font.italic(), smoothed};
    if (const auto it = found.find(key); it != found.end()) return it->second;
    const int number = FirstPassing(font, kFirstSizeTried, NumberCharactersKeepTheirMarks);
    const int text = FirstPassing(font, number, LookalikeLettersDiffer);
    return found.emplace(key, Smallest{number, text}).first->second;
}

}  // namespace

int SmallestNumberPixels(const QFont& font) { return SmallestOf(font).number; }

int SmallestTextPixels(const QFont& font) { return SmallestOf(font).text; }

FitSizes NumberSizes(const QFont& font) { return {PixelSize(font), SmallestNumberPixels(font)}; }

FitSizes TextSizes(const QFont& font) { return {PixelSize(font), SmallestTextPixels(font)}; }

}  // namespace ui
