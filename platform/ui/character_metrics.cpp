#include "platform/ui/character_metrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/glyphs/number_spacing.h"

namespace ui {
namespace {

struct Character {
    quint32 glyph = 0;
    qreal advance = 0;
    QRectF ink;  // about the pen's place on the baseline
};

// The characters of one font at one size, each taken from the font at its first use.
class FontCharacters {
public:
    explicit FontCharacters(const QFont& font)
        : font_(font), raw_(QRawFont::fromFont(font)), spacing_(glyphs::NumberSpacing::Of(font)) {}

    // The character, or nothing where the font cannot draw it alone.
    const std::optional<Character>& Of(QChar c) {
        auto found = characters_.find(c.unicode());
        if (found != characters_.end()) return *found;
        std::optional<Character> character;
        const QList<quint32> glyphs = raw_.glyphIndexesForString(QString(c));
        if (!c.isSurrogate() && glyphs.size() == 1 && glyphs.front() != 0) {
            character =
                Character{glyphs.front(), QFontMetricsF(font_).horizontalAdvance(c), raw_.boundingRect(glyphs.front())};
        }
        return *characters_.insert(c.unicode(), character);
    }

    const QRawFont& Raw() const { return raw_; }
    // The pixels that part two neighbouring characters (glyphs/number_spacing.h).
    int Parting(QChar left, QChar right) const { return spacing_.Between(left, right); }

private:
    QFont font_;
    QRawFont raw_;
    const glyphs::NumberSpacing& spacing_;
    QHash<char16_t, std::optional<Character>> characters_;
};

FontCharacters& CharactersOf(const QFont& font) {
    static QHash<QFont, std::shared_ptr<FontCharacters>> fonts;
    auto found = fonts.find(font);
    if (found == fonts.end()) found = fonts.insert(font, std::make_shared<FontCharacters>(font));
    return **found;
}

// Each character of the text with the place of its pen on the baseline, neighbouring number
// characters parted where their ink would meet; nothing where one of them has to be shaped.
template <typename Visit>
bool ForEachCharacter(const QFont& font, const QString& text, const Visit& visit) {
    FontCharacters& characters = CharactersOf(font);
    qreal pen = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const std::optional<Character>& character = characters.Of(text[k]);
        if (!character) return false;
        if (k > 0) pen += characters.Parting(text[k - 1], text[k]);
        visit(*character, pen);
        pen += character->advance;
    }
    return true;
}

// The pixels a rectangle of ink touches.
QRect Pixels(const QRectF& ink) {
    const int left = static_cast<int>(std::floor(ink.left()));
    const int top = static_cast<int>(std::floor(ink.top()));
    const int right = static_cast<int>(std::ceil(ink.right()));
    const int bottom = static_cast<int>(std::ceil(ink.bottom()));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

LineMetrics MeasureLine(const QFont& font, const QString& text) {
    QRectF ink;
    qreal advance = 0;
    const bool kept = ForEachCharacter(font, text, [&](const Character& c, qreal pen) {
        if (!c.ink.isEmpty()) ink |= c.ink.translated(pen, 0);
        advance = pen + c.advance;
    });
    if (kept) return {advance, ink.isEmpty() ? QRect() : Pixels(ink)};
    return {QFontMetricsF(font).horizontalAdvance(text), QFontMetrics(font).tightBoundingRect(text)};
}

QList<QGlyphRun> LineGlyphs(const QFont& font, const QString& text) {
    QList<quint32> glyphs;
    QList<QPointF> places;
    const bool kept = ForEachCharacter(font, text, [&](const Character& c, qreal pen) {
        glyphs.push_back(c.glyph);
        places.push_back(QPointF(pen, 0));
    });
    if (kept) {
        QGlyphRun run;
        run.setRawFont(CharactersOf(font).Raw());
        run.setGlyphIndexes(glyphs);
        run.setPositions(places);
        return {run};
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    // The layout places its line's top at 0; the runs are placed from the baseline instead.
    for (QGlyphRun& run : runs) {
        QList<QPointF> shifted = run.positions();
        for (QPointF& place : shifted) place.ry() -= line.ascent();
        run.setPositions(shifted);
    }
    return runs;
}

}  // namespace ui
