#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/cp932.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace gdi {
namespace {

const TextFont& FontOf(DeviceContext& dc) {
    if (!dc.qt_font) {
        const QFont font = DrawnFont(dc.font_family, dc.font_points);
        dc.qt_font = TextFont{font, QFontMetrics(font).ascent(), &glyphs::NumberSpacing::Of(font)};
    }
    return *dc.qt_font;
}

// The pixels added before each character of a text, and at its end, so that number characters
// beside each other keep their ink apart (glyphs/number_spacing.h): 0 before the first.
std::vector<int> AddedBefore(const TextFont& font, const QString& text) {
    std::vector<int> added(static_cast<size_t>(text.size()) + 1, 0);
    for (qsizetype k = 1; k <= text.size(); ++k) {
        const int parting = k < text.size() ? font.spacing->Between(text[k - 1], text[k]) : 0;
        added[static_cast<size_t>(k)] = added[static_cast<size_t>(k - 1)] + parting;
    }
    return added;
}

// Draws a text from the pen at the start of its baseline, in runs that the added pixels part.
void DrawParted(QPainter& painter, const TextFont& font, QPointF pen, const QString& text,
                const std::vector<int>& added) {
    const QFontMetricsF metrics(font.font);
    qsizetype start = 0;
    for (qsizetype k = 1; k <= text.size(); ++k) {
        if (k < text.size() && added[static_cast<size_t>(k)] == added[static_cast<size_t>(k - 1)]) continue;
        const qreal run_x = metrics.horizontalAdvance(text.left(start)) + added[static_cast<size_t>(start)];
        painter.drawText(pen + QPointF(run_x, 0), text.mid(start, k - start));
        start = k;
    }
}

// Where character k of a text starts, in whole pixels from the text's start.
int PenOf(const QFontMetrics& metrics, const QString& text, const std::vector<int>& added, qsizetype k) {
    return metrics.horizontalAdvance(text.left(k)) + added[static_cast<size_t>(k)];
}

bool FontsAvailable() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

std::string_view BytesOf(const char* text, int count) {
    return text == nullptr ? std::string_view() : std::string_view(text, static_cast<size_t>(count));
}

bool IsVerticalArrow(QChar c) { return c == QChar(0x2191) || c == QChar(0x2193); }

// Drawn without antialiasing at small sizes, the font's arrows lose a wing ("↑" reads like "†").
// An arrow is symmetric about its stem, the column of its cell with the most ink: each pixel of
// its glyph is drawn mirrored about the stem too.
void CompleteArrows(QPainter& painter, const TextFont& font, QPoint top_left, const QString& text,
                    const std::vector<int>& added) {
    if (std::none_of(text.begin(), text.end(), IsVerticalArrow)) return;
    const QFontMetrics metrics(font.font);
    QImage ink(PenOf(metrics, text, added, text.size()) + 1, metrics.height(), QImage::Format_RGB32);
    ink.fill(Qt::black);
    {
        QPainter alone(&ink);
        alone.setFont(font.font);
        alone.setPen(Qt::white);
        DrawParted(alone, font, QPointF(0, font.ascent), text, added);
    }
    const auto inked = [&ink](int x, int y) { return ink.pixel(x, y) != QColor(Qt::black).rgb(); };
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (!IsVerticalArrow(text[k])) continue;
        const int left = PenOf(metrics, text, added, k);
        const int right = std::min(ink.width(), PenOf(metrics, text, added, k + 1));
        int stem = -1;
        int most = 0;
        for (int x = left; x < right; ++x) {
            int count = 0;
            for (int y = 0; y < ink.height(); ++y) count += inked(x, y);
            if (count > most) {
                most = count;
                stem = x;
            }
        }
        if (stem < 0) continue;
        for (int x = left; x < right; ++x) {
            const int mirrored = 2 * stem - x;
            if (mirrored < left || mirrored >= right) continue;
            for (int y = 0; y < ink.height(); ++y)
                if (inked(x, y) && !inked(mirrored, y)) painter.drawPoint(top_left.x() + mirrored, top_left.y() + y);
        }
    }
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

QFont DrawnFont(const std::string& family, double points) {
    RegisterFontSubstitutions();
    QFont font(QString::fromStdString(family));
    // Points at 96 dots per inch, whatever the screen: 9 points are 12 pixels.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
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
    const TextFont& font = FontOf(*dc);
    const int64_t baseline = int64_t{y} + font.ascent;
    // Text that starts this far away cannot reach the picture; QPainter works in int.
    constexpr int64_t kFar = int64_t{1} << 24;
    if (std::llabs(x) > kFar || std::llabs(baseline) > kFar) return 1;
    QPainter painter(&bitmap.image());
    painter.setFont(font.font);
    painter.setPen(QColor(GetRValue(dc->text_colour), GetGValue(dc->text_colour), GetBValue(dc->text_colour)));
    const QString shown = QString::fromStdString(common::FromCp932(bytes));
    const std::vector<int> added = AddedBefore(font, shown);
    DrawParted(painter, font, QPointF(x, static_cast<qreal>(baseline)), shown, added);
    CompleteArrows(painter, font, QPoint(x, y), shown, added);
    return 1;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size) {
    if (size == nullptr) return 0;
    *size = {};
    if (dc == nullptr || count < 0 || (text == nullptr && count > 0) || !FontsAvailable()) return 0;
    const TextFont& font = FontOf(*dc);
    const QFontMetrics metrics(font.font);
    const QString shown = QString::fromStdString(common::FromCp932(BytesOf(text, count)));
    size->cx = PenOf(metrics, shown, AddedBefore(font, shown), shown.size());
    size->cy = metrics.height();
    return 1;
}

}  // namespace gdi
