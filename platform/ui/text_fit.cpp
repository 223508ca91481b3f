#include "platform/ui/text_fit.h"

#include <QFontInfo>
#include <algorithm>
#include <optional>

#include "common/number_field.h"
#include "common/number_text.h"

namespace ui {
namespace {

const QString kEllipsis = QStringLiteral("…");

int Smallest(FitSizes sizes) { return std::min(sizes.designed, sizes.smallest); }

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

// The largest of the sizes that holds the text.
std::optional<int> LargestSize(const QString& text, FitSizes sizes, const FitsAt& fits) {
    if (fits(text, sizes.designed)) return sizes.designed;
    const int size =
        LargestHolding(Smallest(sizes), sizes.designed - 1, [&](int pixels) { return fits(text, pixels); });
    if (size < Smallest(sizes)) return std::nullopt;
    return size;
}

// The first n UTF-16 units of a text, never half of a character.
QString Beginning(const QString& text, int n) {
    if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n);
}

// The longest beginning of a text that fits with "…" at the smallest size.
FittedText Ended(const QString& text, FitSizes sizes, const FitsAt& fits) {
    const int pixels = Smallest(sizes);
    const auto ended = [&](int n) { return Beginning(text, n) + kEllipsis; };
    const int n = LargestHolding(0, static_cast<int>(text.size()), [&](int k) { return fits(ended(k), pixels); });
    return {n < 0 ? QString() : ended(n), pixels, false};
}

}  // namespace

FittedText FitText(const QString& text, FitSizes sizes, const FitsAt& fits) {
    if (const auto size = LargestSize(text, sizes, fits)) return {text, *size, true};
    return Ended(text, sizes, fits);
}

FittedText FitNumber(const QString& text, FitSizes sizes, const FitsAt& fits) {
    if (const auto size = LargestSize(text, sizes, fits)) return {text, *size, true};
    const auto value = common::ParseDecimal(text.toStdString());
    if (!value) return Ended(text, sizes, fits);
    const auto in_digits = [&](int digits) {
        return QString::fromStdString(common::ExponentNumberText(*value, digits));
    };
    const int smallest = Smallest(sizes);
    const int digits =
        LargestHolding(1, common::kMostSignificantDigits, [&](int d) { return fits(in_digits(d), smallest); });
    if (digits < 1) return Ended(QString(), sizes, fits);
    const QString shown = in_digits(digits);
    return {shown, LargestSize(shown, sizes, fits).value_or(smallest), false};
}

int PixelSize(const QFont& font) { return QFontInfo(font).pixelSize(); }

QFont AtPixels(QFont font, int pixels) {
    font.setPixelSize(std::max(1, pixels));
    return font;
}

}  // namespace ui
