#pragma once
#include <QImage>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"
#include "tests/support/character_marks.h"

// The pixels a text of the oscilloscope screen covers when drawn alone in the screen's font (or
// another size of it) and colour with its top-left corner at (x, y), on a picture wide enough for
// any of them.
struct TextInk {
    static constexpr QRgb kColour = 0xFFE6E6E6;

    TextInk(int32_t x, int32_t y, const std::string& utf8, double points = 9) {
        gdi::Picture alone(2000, y + 20);
        gdi::SetTextFont(alone.hDC(), "ＭＳ Ｐゴシック", points);
        gdi::SetTextColor(alone.hDC(), gdi::RGB(230, 230, 230));
        const std::string bytes = common::ToCp932(utf8);
        gdi::TextOutA(alone.hDC(), x, y, bytes.data(), static_cast<int>(bytes.size()));
        for (int py = 0; py < alone.Height(); ++py)
            for (int px = 0; px < alone.Width(); ++px) {
                if (alone.Image().pixel(px, py) != kColour) continue;
                pixels.emplace_back(px, py);
                left = std::min(left, px);
                right = std::max(right, px);
            }
    }

    // Pixels of the text that the picture does not show in the text's colour (or another it was drawn in).
    int MissingFrom(const QImage& picture, QRgb colour = kColour) const {
        int missing = 0;
        for (const auto& [x, y] : pixels)
            missing += x >= picture.width() || y >= picture.height() || picture.pixel(x, y) != colour;
        return missing;
    }

    int left = 1 << 30;
    int right = -1;
    std::vector<std::pair<int, int>> pixels;
};

// Draws texts white on black in the screen's font at a size, as the screen draws them.
inline testsupport::DrawLine ScreenLineDrawing(double points) {
    return [points](const QString& text) {
        gdi::Picture picture(1200, 60);
        gdi::SetTextFont(picture.hDC(), "ＭＳ Ｐゴシック", points);
        gdi::SetTextColor(picture.hDC(), gdi::RGB(255, 255, 255));
        const std::string bytes = common::ToCp932(text.toStdString());
        gdi::TextOutA(picture.hDC(), 10, 20, bytes.data(), static_cast<int>(bytes.size()));
        return picture.Image();
    };
}
