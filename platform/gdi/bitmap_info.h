#pragma once
#include <cstdint>

namespace gdi {

// The Windows bitmap information header, byte for byte (40 bytes, little-endian fields): the format
// record of DIB sections, of video frames and of bitmap files.
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // positive: rows stored bottom-up
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    uint8_t rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr uint32_t BI_RGB = 0;

// Bytes of one row of a bitmap: width x bits per pixel, rounded up to whole 32-bit words.
constexpr int64_t DibRowBytes(int64_t width, int64_t bit_count) { return (width * bit_count + 31) / 32 * 4; }

}  // namespace gdi
