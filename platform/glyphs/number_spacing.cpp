/*
 * A parting table is built once for each resolved font and pixel size. For each neighbouring pair
 * the font draws, it keeps the largest parting found over the pen places, capped at the int8_t
 * maximum. Between reads the table by each character's position in kNumberCharacterCodes. It gives
 * 0 for characters outside that list and for pairs that were never measured.
 */
#include "platform/glyphs/number_spacing.h"

#include <QFontInfo>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "platform/glyphs/character_ink.h"
#include "platform/glyphs/font_key.h"

namespace glyphs {
namespace {

const QString kDigits = QStringLiteral("0123456789");

int IndexOf(QChar c) {
    const size_t at = kNumberCharacterCodes.find(c.unicode());
    // The position in kNumberCharacterCodes is the table's row or column, and -1 marks any other
    // character.
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

const std::vector<std::pair<QChar, QChar>>& NumberNeighbours() {
    static const std::vector<std::pair<QChar, QChar>> pairs = [] {
        std::vector<std::pair<QChar, QChar>> all;
        for (const QChar digit : kDigits) {
            for (const QChar next : kDigits) all.emplace_back(digit, next);
            for (const QChar mark : {u'.', u'E'}) all.emplace_back(digit, mark);
            for (const QChar mark : {u'.', u'-', u'+'}) all.emplace_back(mark, digit);
        }
        // Together with the loop's 150 pairs, these make 152.
        all.emplace_back(u'E', u'+');
        all.emplace_back(u'E', u'-');
        return all;
    }();
    return pairs;
}

NumberSpacing::NumberSpacing(const QFont& font) {
    CharacterInk ink(font);
    for (const auto& [left, right] : NumberNeighbours()) {
        // A pair the font cannot draw keeps 0, so Between adds nothing between its characters.
        if (!ink.Draws(left) || !ink.Draws(right)) continue;
        int most = 0;
        for (const qreal place : kPlaces) most = std::max(most, ink.Parting(left, right, place));
        parting_[static_cast<size_t>(IndexOf(left))][static_cast<size_t>(IndexOf(right))] =
            static_cast<int8_t>(std::min(most, int{std::numeric_limits<int8_t>::max()}));
    }
}

const NumberSpacing& NumberSpacing::Of(const QFont& font) {
    static std::map<std::pair<FontKey, int>, std::unique_ptr<NumberSpacing>> kept;
    // Two fonts that resolve to the same key at the same pixel size share one table.
    const std::pair<FontKey, int> key{FontKey::Of(font), QFontInfo(font).pixelSize()};
    auto found = kept.find(key);
    // The unique_ptr keeps each table at one address however the map grows.
    if (found == kept.end()) found = kept.emplace(key, std::make_unique<NumberSpacing>(font)).first;
    return *found->second;
}

int NumberSpacing::Between(QChar left, QChar right) const {
    const int a = IndexOf(left);
    const int b = IndexOf(right);
    if (a < 0 || b < 0) return 0;
    return parting_[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

}  // namespace glyphs
