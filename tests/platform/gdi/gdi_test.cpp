/*
 * Exercises a GDI-style drawing layer over a Picture, reading results back pixel by pixel through
 * At and PixelsOf. Polyline selects a one-pixel pen, draws from a current position and restores
 * the old pen, because a selected object cannot be deleted. The tests check line pixels and
 * clipping, four-connected flood fill, and BitBlt into pictures and 24-bit bottom-up DIB sections.
 * They also cover the rules for selecting and deleting objects, and text drawing with its
 * observer, colour and measured width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"

namespace {

using namespace gdi;
using Pixels = std::set<std::pair<int, int>>;

// A new Picture is black wherever nothing has been drawn, so kBlack marks untouched pixels.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The Qt pixel is rebuilt as a COLORREF from its red, green and blue parts, dropping alpha, so it
// compares directly with the constants above.
COLORREF At(const Picture& picture, int x, int y) {
    const QRgb c = picture.Image().pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Scans every pixel and collects the coordinates of those exactly equal to colour; the set makes
// comparisons independent of drawing order.
Pixels PixelsOf(const Picture& picture, COLORREF colour) {
    Pixels found;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (At(picture, x, y) == colour) found.insert({x, y});
    return found;
}

// Draws a polyline with a pen of the colour, selecting the previous pen back afterwards.
void Polyline(Picture& picture, COLORREF colour, std::vector<POINT> points) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(picture.hDC(), pen);
    // MoveToEx sets the current position without drawing; each LineTo draws from it and moves it
    // to its own end, so every later segment starts where the previous one ended. points must hold
    // at least one point.
    MoveToEx(picture.hDC(), points[0].x, points[0].y, nullptr);
    for (size_t i = 1; i < points.size(); ++i) LineTo(picture.hDC(), points[i].x, points[i].y);
    SelectObject(picture.hDC(), old);
    // Deletion succeeds only because the pen was deselected just before; a pen still selected in
    // the context is refused.
    EXPECT_NE(DeleteObject(pen), 0);
}

// Ends are left out and starts kept. For the steep line from (10, 10) to (12, 14), the ideal x is
// 10.5 at y 11 and 11.5 at y 13, giving 10 and 11. Drawn backwards the same halves give 12 and 11.
// The clipped line starts at x -3, so only x 0 and 1 of its pixels land inside.
TEST(GdiLines, EndPointLeftOutAndBresenhamPixels) {
    const struct {
        const char* name;
        POINT from, to;
        Pixels expected;
    } cases[] = {
        {"horizontal", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"leftwards", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {"upwards", {3, 9}, {3, 6}, {{3, 9}, {3, 8}, {3, 7}}},
        {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        // Slope 1/2: halves of the ideal line go towards the start point.
        {"steep", {10, 10}, {12, 14}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}}},
        {"steep back", {12, 14}, {10, 10}, {{12, 14}, {12, 13}, {11, 12}, {11, 11}}},
        {"shallow", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"one step", {7, 7}, {8, 8}, {{7, 7}}},
        {"no length", {7, 7}, {7, 7}, {}},
        {"clipped", {-3, 2}, {2, 2}, {{0, 2}, {1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh picture per case keeps one case's pixels out of the next.
        Picture picture(20, 20);
        Polyline(picture, kRed, {c.from, c.to});
        EXPECT_EQ(PixelsOf(picture, kRed), c.expected);
    }
}

TEST(GdiLines, PolylineJoinsAndFarCoordinatesStayCheap) {
    Picture picture(20, 20);
    // The triangle of the trigger marker: every corner drawn once, as the next segment's start.
    Polyline(picture, kRed, {{10, 12}, {14, 4}, {6, 4}, {10, 12}});
    const Pixels red = PixelsOf(picture, kRed);
    // Each corner is red because it starts the following segment, though every segment leaves out
    // its own end; the last point repeats the first.
    EXPECT_TRUE(red.count({10, 12}) && red.count({14, 4}) && red.count({6, 4}));

    Picture wide(30, 4);
    // The horizontal line covers all 30 columns of row 1 and the vertical one all 4 rows of column
    // 5, sharing (5, 1): 30 + 4 - 1 = 33 pixels. The vertical ends lie 4,294,967,294 apart, more
    // than an int holds.
    Polyline(wide, kBlue, {{-2'000'000'000, 1}, {2'000'000'000, 1}});
    Polyline(wide, kBlue, {{5, -2'147'483'647}, {5, 2'147'483'647}});
    EXPECT_EQ(PixelsOf(wide, kBlue).size(), 30u + 3u);

    // A PS_NULL pen moves the current position without drawing: MoveToEx reports the previous
    // position (10, 12), where the triangle ended, and the LineTo after it leaves the red pixels
    // as they were.
    HPEN none = CreatePen(PS_NULL, 1, kRed);
    HGDIOBJ old = SelectObject(picture.hDC(), none);
    POINT previous;
    MoveToEx(picture.hDC(), 0, 19, &previous);
    EXPECT_EQ(previous.x, 10);
    EXPECT_EQ(previous.y, 12);
    LineTo(picture.hDC(), 19, 19);
    EXPECT_EQ(PixelsOf(picture, kRed), red);
    SelectObject(picture.hDC(), old);
    DeleteObject(none);
}

// Each line is drawn in a 40 x 40 picture and, shifted by (-10, -5), in a 20 x 20 one. The part
// must equal the whole's pixels inside x 10..29 and y 5..24, so clipping never moves a line's
// pixels.
TEST(GdiLines, ClippingKeepsThePixelsOfTheWholeLine) {
    // The same lines drawn whole and from far outside a smaller picture, shifted by (-10, -5).
    const std::vector<std::pair<POINT, POINT>> lines = {
        {{3, 2}, {33, 17}}, {{33, 17}, {3, 2}}, {{4, 30}, {11, 1}}, {{30, 3}, {2, 10}}};
    for (const auto& [from, to] : lines) {
        Picture whole(40, 40);
        Polyline(whole, kRed, {from, to});
        Picture part(20, 20);
        Polyline(part, kRed, {{from.x - 10, from.y - 5}, {to.x - 10, to.y - 5}});
        Pixels expected;
        for (const auto& [x, y] : PixelsOf(whole, kRed))
            if (x >= 10 && x < 30 && y >= 5 && y < 25) expected.insert({x - 10, y - 5});
        EXPECT_EQ(PixelsOf(part, kRed), expected) << from.x << "," << from.y << " " << to.x << "," << to.y;
    }
}

// Every border pixel lies at |dx| + |dy| = 8 from (10, 10). Filling four-connected from the centre
// must stay inside, although border pixels touch only at corners. That turns 1 + 4 × (1 + ... + 7)
// = 113 pixels blue and leaves the corner (0, 0) black.
TEST(GdiFloodFill, FourConnectedFillStopsAtDiagonalGaps) {
    Picture picture(21, 21);
    // A diamond drawn with diagonal lines: its border pixels touch only at corners.
    Polyline(picture, kRed, {{10, 2}, {18, 10}, {10, 18}, {2, 10}, {10, 2}});
    HBRUSH brush = CreateSolidBrush(kBlue);
    HGDIOBJ old = SelectObject(picture.hDC(), brush);
    EXPECT_NE(ExtFloodFill(picture.hDC(), 10, 10, kRed, FLOODFILLBORDER), 0);
    SelectObject(picture.hDC(), old);
    DeleteObject(brush);

    const Pixels blue = PixelsOf(picture, kBlue);
    for (const auto& [x, y] : blue) EXPECT_LT(std::abs(x - 10) + std::abs(y - 10), 8) << x << "," << y;
    EXPECT_EQ(blue.size(), 113u);  // |dx| + |dy| <= 7
    EXPECT_EQ(At(picture, 0, 0), kBlack);
}

// The red row 4 splits the 12 x 8 picture. A start on the border colour or outside the picture
// fails. From (5, 1) FLOODFILLBORDER fills rows 0..3, 48 pixels. FLOODFILLSURFACE from (0, 7) then
// fills the black rows 5..7, raising blue to 84 while the red row stays.
TEST(GdiFloodFill, BoundedStartsAndSurfaceFill) {
    Picture picture(12, 8);
    Polyline(picture, kRed, {{0, 4}, {12, 4}});
    HBRUSH brush = CreateSolidBrush(kBlue);
    HGDIOBJ old = SelectObject(picture.hDC(), brush);
    EXPECT_EQ(ExtFloodFill(picture.hDC(), 3, 4, kRed, FLOODFILLBORDER), 0);   // on the border
    EXPECT_EQ(ExtFloodFill(picture.hDC(), 12, 1, kRed, FLOODFILLBORDER), 0);  // outside
    EXPECT_NE(ExtFloodFill(picture.hDC(), 5, 1, kRed, FLOODFILLBORDER), 0);   // open to the edges
    EXPECT_EQ(PixelsOf(picture, kBlue).size(), 12u * 4u);
    EXPECT_NE(ExtFloodFill(picture.hDC(), 0, 7, kBlack, FLOODFILLSURFACE), 0);
    EXPECT_EQ(PixelsOf(picture, kBlue).size(), 12u * 7u);
    SelectObject(picture.hDC(), old);
    DeleteObject(brush);
}

TEST(GdiBitBlt, CopiesRectanglesAndClips) {
    Picture source(10, 10);
    Polyline(source, kRed, {{0, 0}, {10, 0}});
    Polyline(source, kBlue, {{0, 9}, {10, 9}});
    // The third argument is the picture's background colour, which Cls paints, so pixels the copy
    // misses stay green.
    Picture target(10, 10, RGB(0, 100, 0));
    target.Cls();
    // The 10 x 10 copy at (6, 8) is clipped to 4 x 2. Source row 0 (red) lands on row 8 at x 6..9
    // and the black source row 1 on row 9, so the blue row never arrives.
    EXPECT_NE(BitBlt(target.hDC(), 6, 8, 10, 10, source.hDC(), 0, 0, SRCCOPY), 0);
    EXPECT_EQ(PixelsOf(target, kRed), (Pixels{{6, 8}, {7, 8}, {8, 8}, {9, 8}}));
    EXPECT_EQ(At(target, 6, 9), kBlack);
    EXPECT_EQ(At(target, 5, 8), RGB(0, 100, 0));
    EXPECT_EQ(BitBlt(target.hDC(), 0, 0, 1, 1, source.hDC(), 0, 0, 0x00EE0086), 0);  // only SRCCOPY

    // Overlapping copy within one picture moves the bottom row up unharmed.
    EXPECT_NE(BitBlt(source.hDC(), 0, 8, 10, 2, source.hDC(), 0, 9, SRCCOPY), 0);
    EXPECT_EQ(At(source, 4, 8), kBlue);
}

TEST(GdiBitBlt, IntoA24BitBottomUpSection) {
    // The picture's top row is drawn in RGB(1, 2, 3) across all five pixels; the left-out end at x
    // 5 is outside anyway.
    Picture picture(5, 3);
    Polyline(picture, RGB(1, 2, 3), {{0, 0}, {5, 0}});
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 5;
    info.bmiHeader.biHeight = 3;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ placeholder = SelectObject(memory, dib);
    ASSERT_NE(placeholder, nullptr);
    // Filling the three 16-byte rows with 0x55 first shows which bytes the copy writes.
    std::memset(bits, 0x55, 16 * 3);
    EXPECT_NE(BitBlt(memory, 0, 0, 5, 3, picture.hDC(), 0, 0, SRCCOPY), 0);

    // Rows of 16 bytes (15 rounded up); the picture's top row is the last one, blue first.
    const auto* bytes = static_cast<const uint8_t*>(bits);
    // Byte 0 starts the stored bottom row, the picture's black row 2. The top row starts at 2 × 16
    // = 32 with blue 3, green 2, red 1, and its fifth pixel starts at 32 + 4 × 3 = 44.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[15], 0x55);  // padding is not the copy's business
    EXPECT_EQ(bytes[32], 3);
    EXPECT_EQ(bytes[33], 2);
    EXPECT_EQ(bytes[34], 1);
    EXPECT_EQ(bytes[44], 3);
    EXPECT_EQ(bytes[46], 1);

    EXPECT_EQ(DeleteObject(dib), 0);  // still selected
    // Putting back the bitmap the context started with releases the DIB, after which both the
    // context and the DIB delete.
    EXPECT_EQ(SelectObject(memory, placeholder), dib);
    EXPECT_NE(DeleteDC(memory), 0);
    EXPECT_NE(DeleteObject(dib), 0);
}

TEST(GdiObjects, SelectionRulesAndRefusals) {
    Picture picture(4, 4);
    // Only solid pens one pixel wide are made here: width 2 and style value 2 give null, while
    // width 0 is accepted.
    EXPECT_EQ(CreatePen(PS_SOLID, 2, kRed), nullptr);
    EXPECT_EQ(CreatePen(2, 1, kRed), nullptr);

    HPEN first = CreatePen(PS_SOLID, 1, kRed);
    HPEN second = CreatePen(PS_SOLID, 0, kBlue);
    HGDIOBJ stock = SelectObject(picture.hDC(), first);
    // Each selection returns what it replaced. first can be deleted once second took its place,
    // but second only after the stock pen is selected back. Deleting null or the picture's own
    // context fails.
    EXPECT_EQ(SelectObject(picture.hDC(), second), first);
    EXPECT_NE(DeleteObject(first), 0);
    EXPECT_EQ(DeleteObject(second), 0);
    EXPECT_EQ(SelectObject(picture.hDC(), stock), second);
    EXPECT_NE(DeleteObject(second), 0);
    EXPECT_EQ(DeleteObject(nullptr), 0);
    EXPECT_EQ(DeleteDC(picture.hDC()), 0);

    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    // A negative height asks for a top-down section, and a null bits pointer is accepted.
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biBitCount = 24;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HGDIOBJ a_old = SelectObject(a, dib);
    EXPECT_EQ(SelectObject(b, dib), nullptr);              // a bitmap lives in one context at a time
    EXPECT_EQ(SelectObject(picture.hDC(), dib), nullptr);  // a picture keeps its own
    SelectObject(a, a_old);
    DeleteDC(a);
    DeleteDC(b);
    DeleteObject(dib);

    // A 32-bit section is refused, and the refusal writes null through the bits pointer, which was
    // preset to a non-null address to show it.
    info.bmiHeader.biBitCount = 32;
    void* bits = &info;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST(GdiText, ReportsTheCallAndDrawsBelowRightOfTheCorner) {
    Picture picture(120, 40);
    std::vector<TextOutCall> calls;
    // The observer receives each TextOutA call with its position, colour, raw bytes and the font
    // set by SetTextFont. SetTextColor returns the previous colour, black on a new picture.
    SetTextOutObserver(picture.hDC(), [&](const TextOutCall& call) { calls.push_back(call); });
    SetTextFont(picture.hDC(), "ＭＳ Ｐゴシック", 9);
    EXPECT_EQ(SetTextColor(picture.hDC(), RGB(230, 230, 230)), kBlack);
    const char bytes[] = "Ch1\x81\x40\x81\xAA";  // "Ch1", ideographic space, up arrow
    // The length 7 is passed explicitly, so the bytes are not read to a terminator and the
    // observer gets exactly those seven.
    EXPECT_NE(TextOutA(picture.hDC(), 20, 10, bytes, 7), 0);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x, 20);
    EXPECT_EQ(calls[0].y, 10);
    EXPECT_EQ(calls[0].colour, RGB(230, 230, 230));
    EXPECT_EQ(calls[0].bytes, std::string(bytes, 7));
    EXPECT_EQ(calls[0].font_family, "ＭＳ Ｐゴシック");
    EXPECT_EQ(calls[0].font_points, 9.0);

    // Solid glyph pixels of the text colour only, inside the 12-pixel line, on an untouched ground.
    const Pixels text = PixelsOf(picture, RGB(230, 230, 230));
    ASSERT_FALSE(text.empty());
    // Every pixel is either the text colour or black, so glyphs are drawn with no blended edges
    // and no background box.
    EXPECT_EQ(text.size() + PixelsOf(picture, kBlack).size(), 120u * 40u);
    for (const auto& [x, y] : text) {
        EXPECT_GE(x, 20);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 10 + 13);
    }
    // Some ink in rows 10..12 shows the glyphs begin near the corner rather than lower down.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](const auto& p) { return p.second <= 12; }));
}

// The arrows are drawn with both wings: each is its own mirror image about its stem (the column
// with the most ink), with ink on either side of the stem, wherever it stands.
TEST(GdiText, ArrowsHaveBothWings) {
    const struct {
        const char* name;
        const char* bytes;
        int x;
    } arrows[] = {{"up", "\x81\xAA", 5}, {"down", "\x81\xAB", 5}, {"up further right", "\x81\xAA", 14}};
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.name);
        Picture picture(40, 20);
        SetTextFont(picture.hDC(), "ＭＳ Ｐゴシック", 9);
        SetTextColor(picture.hDC(), RGB(230, 230, 230));
        TextOutA(picture.hDC(), a.x, 3, a.bytes, 2);
        const Pixels ink = PixelsOf(picture, RGB(230, 230, 230));
        std::map<int, int> columns;
        for (const auto& [x, y] : ink) ++columns[x];
        // The stem is the column holding the most ink. Mirroring every pixel about it must give
        // the same set, so ink left of the stem implies ink right of it too.
        const int stem = std::max_element(columns.begin(), columns.end(), [](const auto& l, const auto& r) {
                             return l.second < r.second;
                         })->first;
        Pixels mirrored;
        for (const auto& [x, y] : ink) mirrored.insert({2 * stem - x, y});
        EXPECT_EQ(mirrored, ink);
        EXPECT_LT(columns.begin()->first, stem);
        EXPECT_GE(columns[stem], 8) << "a stem, not a dot";
    }
}

// Texts are placed from their measured width: the measure ends where the drawn glyphs end.
TEST(GdiText, MeasuresTheWidthItDraws) {
    Picture picture(300, 20);
    SetTextFont(picture.hDC(), "ＭＳ Ｐゴシック", 9);
    SetTextColor(picture.hDC(), RGB(230, 230, 230));
    const std::string text = "Triger: 2026/12/17 06:16:22.123";
    SIZE size;
    ASSERT_NE(GetTextExtentPoint32A(picture.hDC(), text.data(), static_cast<int>(text.size()), &size), 0);
    TextOutA(picture.hDC(), 10, 0, text.data(), static_cast<int>(text.size()));
    int right = 0;
    for (const auto& [x, y] : PixelsOf(picture, RGB(230, 230, 230))) right = std::max(right, x);
    // The rightmost ink column must lie between 10 + cx - 3 and 10 + cx - 1, so no glyph spills
    // past the measured width and at most two blank columns end it.
    EXPECT_LE(right, 10 + size.cx - 1);
    EXPECT_GE(right, 10 + size.cx - 3);

    // A negative count is refused, and the size is still written, with cx 0.
    EXPECT_EQ(GetTextExtentPoint32A(picture.hDC(), text.data(), -1, &size), 0);
    EXPECT_EQ(size.cx, 0);
}

}  // namespace
