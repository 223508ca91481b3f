#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "common/cp932.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace gdi {
namespace {

const std::pair<QFont, int>& FontOf(DeviceContext& dc) {
    if (!dc.qt_font) {
        RegisterFontSubstitutions();
        QFont font(QString::fromStdString(dc.font_family));
        // Points at 96 dots per inch, whatever the screen: 9 points are 12 pixels.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(dc.font_points * 96.0 / 72.0))));
        font.setStyleStrategy(QFont::NoAntialias);
        dc.qt_font.emplace(font, QFontMetrics(font).ascent());
    }
    return *dc.qt_font;
}

bool FontsAvailable() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

std::string_view BytesOf(const char* text, int count) {
    return text == nullptr ? std::string_view() : std::string_view(text, static_cast<size_t>(count));
}

}  // namespace

void RegisterFontSubstitutions() {
    static const bool registered = [] {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        return true;
    }();
    (void)registered;
}

void SetTextFont(HDC dc, const std::string& family, double points) {
    if (dc == nullptr) return;
    if (dc->font_family == family && dc->font_points == points) return;
    dc->font_family = family;
    dc->font_points = points;
    dc->qt_font.reset();
}

BOOL TextOutA(HDC dc, int32_t x, int32_t y, const char* text, int count) {
    if (dc == nullptr || count < 0 || (text == nullptr && count > 0)) return 0;
    const std::string bytes(BytesOf(text, count));
    if (dc->text_observer) dc->text_observer({x, y, dc->text_colour, bytes, dc->font_family, dc->font_points});

    Bitmap& bitmap = *dc->bitmap();
    if (!bitmap.IsImage() || bitmap.stock || !FontsAvailable()) return 0;
    const auto& [font, ascent] = FontOf(*dc);
    const int64_t baseline = int64_t{y} + ascent;
    // Text that starts this far away cannot reach the picture; QPainter works in int.
    constexpr int64_t kFar = int64_t{1} << 24;
    if (std::llabs(x) > kFar || std::llabs(baseline) > kFar) return 1;
    QPainter painter(&bitmap.image());
    painter.setFont(font);
    painter.setPen(QColor(GetRValue(dc->text_colour), GetGValue(dc->text_colour), GetBValue(dc->text_colour)));
    painter.drawText(QPoint(x, static_cast<int>(baseline)), QString::fromStdString(common::FromCp932(bytes)));
    return 1;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size) {
    if (size == nullptr) return 0;
    *size = {};
    if (dc == nullptr || count < 0 || (text == nullptr && count > 0) || !FontsAvailable()) return 0;
    const QFontMetrics metrics(FontOf(*dc).first);
    size->cx = metrics.horizontalAdvance(QString::fromStdString(common::FromCp932(BytesOf(text, count))));
    size->cy = metrics.height();
    return 1;
}

}  // namespace gdi
