#pragma once
// Whether the characters of a line, drawn white on black by the drawing under test, each keep a
// mark of their own: the line is drawn one character more at a time, and the pixels a character
// adds (at least half of white where the drawing is smoothed) are its ink. Each character must leave
// ink, and none of it may be covered or touched by a side by its neighbours' ink; each of a set of
// characters drawn alone must leave ink no other leaves.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace testsupport {

// Draws a text white on black from one place of a picture of one size for every text.
using DrawLine = std::function<QImage(const QString& text)>;

using Ink = std::set<std::pair<int, int>>;

// The pixels that are at least half a step whiter in `after` than in `before`.
inline Ink AddedInk(const QImage& before, const QImage& after) {
    const QImage from = before.convertToFormat(QImage::Format_RGB32);
    const QImage to = after.convertToFormat(QImage::Format_RGB32);
    Ink ink;
    for (int y = 0; y < to.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(to.constScanLine(y));
        for (int x = 0; x < to.width(); ++x)
            if (qGray(is[x]) - qGray(was[x]) >= 128) ink.emplace(x, y);
    }
    return ink;
}

inline bool Touches(const std::pair<int, int>& pixel, const Ink& other) {
    const auto [x, y] = pixel;
    for (const auto& near : {pixel, std::make_pair(x - 1, y), std::make_pair(x + 1, y), std::make_pair(x, y - 1),
                             std::make_pair(x, y + 1)})
        if (other.count(near) != 0) return true;
    return false;
}

inline void ExpectCharactersApart(const DrawLine& draw, const QString& line) {
    SCOPED_TRACE(line.toStdString());
    std::vector<Ink> inks;
    QImage before = draw(QString());
    for (qsizetype k = 1; k <= line.size(); ++k) {
        const QImage after = draw(line.left(k));
        inks.push_back(AddedInk(before, after));
        before = after;
    }
    for (size_t k = 0; k < inks.size(); ++k) {
        const QString character(line[static_cast<qsizetype>(k)]);
        EXPECT_FALSE(inks[k].empty()) << "no ink of '" << character.toStdString() << "' at " << k;
        if (k == 0) continue;
        const auto touching = std::count_if(inks[k].begin(), inks[k].end(),
                                            [&](const std::pair<int, int>& pixel) { return Touches(pixel, inks[k - 1]); });
        EXPECT_EQ(touching, 0) << "'" << character.toStdString() << "' at " << k << " touches '"
                               << QString(line[static_cast<qsizetype>(k - 1)]).toStdString() << "'";
    }
}

inline void ExpectAllDistinct(const DrawLine& draw, const QString& characters) {
    const QImage blank = draw(QString());
    std::vector<Ink> inks;
    for (const QChar c : characters) {
        inks.push_back(AddedInk(blank, draw(QString(c))));
        EXPECT_FALSE(inks.back().empty()) << "no ink of '" << QString(c).toStdString() << "'";
    }
    for (size_t a = 0; a < inks.size(); ++a)
        for (size_t b = 0; b < a; ++b)
            EXPECT_NE(inks[a], inks[b]) << QString(characters[static_cast<qsizetype>(a)]).toStdString() << " and "
                                        << QString(characters[static_cast<qsizetype>(b)]).toStdString() << " alike";
}

// Lines in which every two characters that can stand side by side in a number text do (each digit
// beside every digit on either side, the sign, the point and the exponent), and the point after
// one to six digits with and without a sign, so that it falls at many places between pixels.
inline std::vector<QString> NumberLines() {
    std::vector<QString> lines;
    for (int d = 0; d <= 9; ++d) {
        QString around = QString::number(d);
        for (int other = 0; other <= 9; ++other) around += QString::number(other) + QString::number(d);
        lines.push_back(around);
        lines.push_back(QStringLiteral("-%1.%1E+%1").arg(d));
        lines.push_back(QStringLiteral("%1E-%1").arg(d));
    }
    for (int digits = 1; digits <= 6; ++digits) {
        const QString whole = QStringLiteral("123456").left(digits);
        lines.push_back(whole + QStringLiteral(".7"));
        lines.push_back(QStringLiteral("-") + whole + QStringLiteral(".7"));
    }
    return lines;
}

// Numbers whose neighbouring characters were seen to merge where drawn small.
inline const QString kReportedNumbers[] = {QStringLiteral("-1.2346E+04"), QStringLiteral("1.2346"),
                                           QStringLiteral("12345.6789"), QStringLiteral("1.235E+04")};

// Letters told apart by one small stroke, a stroke's direction or a loop.
inline void ExpectLookalikesDiffer(const DrawLine& draw) {
    for (const char* letters : {"ceo", "il1", "シツソン", "ぬめ", "わねれ", "はほ", "るろ", "日目", "未末", "人入"})
        ExpectAllDistinct(draw, QString::fromUtf8(letters));
}

// The characters of the number texts.
inline const QString kNumberCharacters = QStringLiteral("0123456789.+-E");

}  // namespace testsupport
