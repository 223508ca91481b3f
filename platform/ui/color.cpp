/*
 * Converts between the program's 0x00BBGGRR colours and QColor by shifting bytes: red is the low
 * byte, blue the third.
 */
#include "platform/ui/color.h"

namespace ui {

QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t ToBgr(const QColor& color) {
    // toRgb first, so a colour held in another spec still yields red, green and blue; alpha is
    // dropped.
    const QColor rgb = color.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
           static_cast<std::uint32_t>(rgb.blue()) << 16;
}

}  // namespace ui
