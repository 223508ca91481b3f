#pragma once
#include <QColor>
#include <cstdint>

namespace ui {

// The program's colours are 32-bit values laid out 0x00BBGGRR; the top byte is ignored.
QColor ToQColor(std::uint32_t bgr);
std::uint32_t ToBgr(const QColor& color);

}  // namespace ui
