#pragma once
#include <QFont>
#include <QString>
#include <tuple>

namespace glyphs {

// What decides the ink a font leaves: the family it is drawn in (the one QFontInfo resolves, so
// that an alias and a missing family count as the family they stand for), its weight and slant,
// and its style strategy (smoothing, and whether another font draws the characters it lacks).
struct FontKey {
    QString family;
    int weight = 0;
    bool italic = false;
    int strategy = 0;

    static FontKey Of(const QFont& font);
    friend bool operator<(const FontKey& a, const FontKey& b) {
        return std::tie(a.family, a.weight, a.italic, a.strategy) < std::tie(b.family, b.weight, b.italic, b.strategy);
    }
};

}  // namespace glyphs
