#pragma once
#include <cstdint>
#include <vector>

namespace excel::detail {

enum class HorizontalAlign : uint8_t { General, Left, Center, Right };

// The formatting one cell can carry; both file writers map it to their own records.
struct CellFormat {
    double fontSize = 11;
    uint8_t colorIndex = 0;    // fill from the default palette, 1..56; 0 no fill
    bool thinBorders = false;  // a thin continuous line on all four sides
    HorizontalAlign align = HorizontalAlign::General;
    bool textFormat = false;  // number format "@"

    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

// Every distinct format of a sheet once; cells refer to them by a 16-bit id. Id 0 is the default.
class StyleTable {
public:
    StyleTable() : formats_{CellFormat{}} {}
    uint16_t Intern(const CellFormat& format);
    const CellFormat& operator[](uint16_t id) const { return formats_[id]; }
    uint16_t size() const { return static_cast<uint16_t>(formats_.size()); }

private:
    std::vector<CellFormat> formats_;
};

// The default palette as 0xRRGGBB, by colour index 1..56.
uint32_t PaletteColor(uint8_t colorIndex);

}  // namespace excel::detail
