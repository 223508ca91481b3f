#include "platform/ui/text_fit.h"

#include <QFontInfo>
#include <algorithm>
#include <optional>

#include "common/number_field.h"
#include "common/number_text.h"

namespace ui {
namespace {

const QString kEllipsis = QStringLiteral("…");

int Smallest(int designed_pixels) { return std::min(designed_pixels, kSmallestLegiblePixels); }

// The largest n of first .. last for which holds(n), holds being true up to some n and false above
// it; first - 1 when it holds for none.
template <typename Holds>
int LargestHolding(int first, int last, const Holds& holds) {
    int yes = first - 1;
    int no = last + 1;
    while (no - yes > 1) {
        const int middle = yes + (no - yes) / 2;
        (holds(middle) ? yes : no) = middle;
    }
    return yes;
}

// The largest size from designed_pixels down to the smallest legible one that holds the text.
std::optional<int> LargestSize(const QString& text, int designed_pixels, const FitsAt& fits) {
    if (fits(text, designed_pixels)) return designed_pixels;
    const int size =
        LargestHolding(Smallest(designed_pixels), designed_pixels - 1, [&](int pixels) { return fits(text, pixels); });
    if (size < Smallest(designed_pixels)) return std::nullopt;
    return size;
}

// The first n UTF-16 units of a text, never half of a character.
QString Beginning(const QString& text, int n) {
    if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n);
}

// The longest beginning of a text that fits with "…" at the smallest legible size.
FittedText Ended(const QString& text, int designed_pixels, const FitsAt& fits) {
    const int pixels = Smallest(designed_pixels);
    const auto ended = [&](int n) { return Beginning(text, n) + kEllipsis; };
    const int n = LargestHolding(0, static_cast<int>(text.size()), [&](int k) { return fits(ended(k), pixels); });
    return {n < 0 ? QString() : ended(n), pixels, false};
}

}  // namespace

FittedText FitText(const QString& text, int designed_pixels, const FitsAt& fits) {
    if (const auto size = LargestSize(text, designed_pixels, fits)) return {text, *size, true};
    return Ended(text, designed_pixels, fits);
}

FittedText FitNumber(const QString& text, int designed_pixels, const FitsAt& fits) {
    if (const auto size = LargestSize(text, designed_pixels, fits)) return {text, *size, true};
    const auto value = common::ParseDecimal(text.toStdString());
    if (!value) return Ended(text, designed_pixels, fits);
    const auto in_digits = [&](int digits) {
        return QString::fromStdString(common::ExponentNumberText(*value, digits));
    };
    const int smallest = Smallest(designed_pixels);
    const int digits =
        LargestHolding(1, common::kMostSignificantDigits, [&](int d) { return fits(in_digits(d), smallest); });
    if (digits < 1) return Ended(QString(), designed_pixels, fits);
    const QString shown = in_digits(digits);
    return {shown, LargestSize(shown, designed_pixels, fits).value_or(smallest), false};
}

int PixelSize(const QFont& font) { return QFontInfo(font).pixelSize(); }

QFont AtPixels(QFont font, int pixels) {
    font.setPixelSize(std::max(1, pixels));
    return font;
}

}  // namespace ui
