#pragma once
#include <QChar>
#include <QFont>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Number texts keep each character's ink apart from its neighbours' at every size: where a font
// sets two characters that stand side by side in a number text so close that their ink covers or
// touches, the text is drawn with the pixels between them that part the two.
namespace glyphs {

// The characters of the number texts: the digits, ".", "+", "-" and "E".
inline constexpr std::u16string_view kNumberCharacterCodes = u"0123456789.+-E";
inline const QString kNumberCharacters =
    QString::fromUtf16(kNumberCharacterCodes.data(), static_cast<qsizetype>(kNumberCharacterCodes.size()));

// The characters that stand side by side in number texts, left and right: every digit beside every
// digit, the point on either side of a digit, a sign before one, the exponent after one and
// before its sign.
const std::vector<std::pair<QChar, QChar>>& NumberNeighbours();

// The pen places between pixels that a text's characters fall on stand for all of them.
inline constexpr qreal kPlaces[] = {0, 0.25, 0.5, 0.75};

// The parting of every two neighbouring number characters of a font at its pixel size, found by
// drawing each pair once, at the first text of that font and size, wherever on the pixel grid the
// pair falls.
class NumberSpacing {
public:
    // The spacing of a font at its size, kept for the life of the program.
    static const NumberSpacing& Of(const QFont& font);

    // The pixels drawn between two characters beside each other in a text: 0 for any pair that
    // does not stand side by side in number texts, or whose ink keeps apart by itself.
    int Between(QChar left, QChar right) const;

    explicit NumberSpacing(const QFont& font);

private:
    static constexpr size_t kCount = kNumberCharacterCodes.size();
    std::array<std::array<int8_t, kCount>, kCount> parting_{};
};

}  // namespace glyphs
