#pragma once
// The bounds of the pixels in which two pictures of one size differ: the ink that a drawing added
// to a picture, measured against the picture without it.
#include <QImage>
#include <QRect>

namespace testsupport {

inline QRect ChangedPixels(const QImage& before, const QImage& after) {
    QRect changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    return changed;
}

}  // namespace testsupport
