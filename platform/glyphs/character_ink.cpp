/*
 * Each character is drawn alone, white on black, on a picture sized for the font. The pixels that
 * come out at least mid-grey become its Ink, which is kept by character and by pen place rounded
 * to 1/64 pixel. Parting lays the right character's ink over the left one's, offset by the left
 * one's advance. It then shifts the right ink one pixel at a time until none of its pixels lands
 * on, or directly left, right, above or below, an inked pixel of the left one.
 */
#include "platform/glyphs/character_ink.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace glyphs {
namespace {

// A qGray of 128 or more, about half the white pen, counts as ink.
constexpr int kInkGrey = 128;

}  // namespace

CharacterInk::CharacterInk(const QFont& font) : font_(font), metrics_(font), advances_(font) {
    const int em = std::max(1, QFontInfo(font).pixelSize());
    // For example, a 12-pixel em gives a picture 26 pixels wide with the pen at x = 7.
    width_ = 2 * em + 2;
    height_ = metrics_.ascent() + metrics_.descent() + 2;
    pen_ = QPointF(em / 2 + 1, metrics_.ascent() + 1);
}

bool CharacterInk::Draws(QChar c) const { return metrics_.inFont(c); }

const Ink& CharacterInk::Of(QChar c, qreal place) {
    const auto key = std::make_pair(c.unicode(), std::lround(place * 64));
    if (const auto found = inks_.find(key); found != inks_.end()) return found->second;
    QImage image(width_, height_, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font_);
    painter.setPen(Qt::white);
    painter.drawText(pen_ + QPointF(place, 0), QString(c));
    painter.end();
    Ink ink{std::vector<bool>(static_cast<size_t>(width_ * height_)), {}};
    for (int y = 0; y < height_; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width_; ++x) {
            if (qGray(line[x]) < kInkGrey) continue;
            ink.pixels[static_cast<size_t>(y * width_ + x)] = true;
            ink.inked.emplace_back(x, y);
        }
    }
    // A std::map never moves its entries, so the returned reference stays valid while later
    // characters are added.
    return inks_.emplace(key, std::move(ink)).first->second;
}

bool CharacterInk::Inked(const Ink& ink, int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && ink.pixels[static_cast<size_t>(y * width_ + x)];
}

int CharacterInk::Parting(QChar left, QChar right, qreal place) {
    const qreal right_pen = place + advances_.horizontalAdvance(left);
    // The whole part of the right pen becomes the offset and its fraction becomes the place, so
    // both inks are looked up with a place below 1.
    const qreal right_cell = std::floor(right_pen);
    const Ink& left_ink = Of(left, place);
    const Ink& right_ink = Of(right, right_pen - right_cell);
    // The right one's pixels stand on the left one's picture this far right of where they are inked.
    const int offset = static_cast<int>(right_cell);
    const auto meets = [&](int shift) {
        return std::any_of(right_ink.inked.begin(), right_ink.inked.end(), [&](const std::pair<int, int>& pixel) {
            const int x = pixel.first + offset + shift;
            const int y = pixel.second;
            return Inked(left_ink, x, y) || Inked(left_ink, x - 1, y) || Inked(left_ink, x + 1, y) ||
                   Inked(left_ink, x, y - 1) || Inked(left_ink, x, y + 1);
        });
    };
    // Beyond the left one's picture nothing of it is left to meet.
    int shift = 0;
    while (shift <= width_ && meets(shift)) ++shift;
    return shift;
}

}  // namespace glyphs
