#include "platform/ui/legible_size.h"

#include <QStringList>
#include <map>

#include "platform/glyphs/character_ink.h"
#include "platform/glyphs/font_key.h"
#include "platform/glyphs/number_spacing.h"

namespace ui {
namespace {

// The sizes tried, in pixels; a font that loses a mark at every one of them is drawn no smaller
// than the largest.
constexpr int kFirstSizeTried = 4;
constexpr int kLastSizeTried = 32;
// Two neighbouring number characters that one pixel does not part are set over each other: the
// font is too small for them.
constexpr int kMostPartingPixels = 1;

const QStringList kLookalikeLetters = {
    QStringLiteral("ceo"),    QStringLiteral("il1"),  QStringLiteral("シツソン"), QStringLiteral("ぬめ"),
    QStringLiteral("わねれ"), QStringLiteral("はほ"), QStringLiteral("るろ"),     QStringLiteral("日目"),
    QStringLiteral("未末"),   QStringLiteral("人入"),
};

// Whether every character of a set that the font draws leaves ink of its own, and none the same as
// another. A character no font has is left out: it shows as a box or not at all at every size.
bool AllDistinct(glyphs::CharacterInk& ink, const QString& characters, qreal place) {
    for (qsizetype a = 0; a < characters.size(); ++a) {
        if (!ink.Draws(characters[a])) continue;
        const glyphs::Ink& mark = ink.Of(characters[a], place);
        if (mark.Blank()) return false;
        for (qsizetype b = 0; b < a; ++b)
            if (ink.Draws(characters[b]) && mark == ink.Of(characters[b], place)) return false;
    }
    return true;
}

bool NumberCharactersKeepTheirMarks(const QFont& font) {
    glyphs::CharacterInk ink(font);
    for (const qreal place : glyphs::kPlaces) {
        if (!AllDistinct(ink, glyphs::kNumberCharacters, place)) return false;
        for (const auto& [left, right] : glyphs::NumberNeighbours())
            if (ink.Draws(left) && ink.Draws(right) && ink.Parting(left, right, place) > kMostPartingPixels)
                return false;
    }
    return true;
}

bool LookalikeLettersDiffer(const QFont& font) {
    glyphs::CharacterInk ink(font);
    for (const qreal place : glyphs::kPlaces)
        for (const QString& letters : kLookalikeLetters)
            if (!AllDistinct(ink, letters, place)) return false;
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

// Found once per font as drawn: the family it resolves to, weight, style and strategy.
const Smallest& SmallestOf(const QFont& font) {
    static std::map<glyphs::FontKey, Smallest> found;
    const glyphs::FontKey key = glyphs::FontKey::Of(font);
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
