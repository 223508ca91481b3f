/*
 * Carries out the three-picture scheme. Each frame is composed on a copy of the background in
 * PIC_Graph_BG1, and Show copies a finished image into PIC_Graph before calling the shown handler.
 */
#include "scope/screen_pictures.h"

#include <cstdio>

#include "scope/screen_drawing.h"

namespace scope {

ScreenPictures::ScreenPictures(int32_t width, int32_t height)
    : PIC_Graph(width, height), PIC_Graph_BG1(width, height), PIC_Graph_BG2(width, height) {
    // Only the composing picture's context gets the screen font and the light grey text colour,
    // once, here.
    UseScreenFont(PIC_Graph_BG1.hDC());
    gdi::SetTextColor(PIC_Graph_BG1.hDC(), gdi::RGB(230, 230, 230));
}

gdi::HDC ScreenPictures::BeginFrame() {
    // The whole image is replaced, so nothing of the previous frame remains.
    PIC_Graph_BG1.SetImage(PIC_Graph_BG2.Image());
    return PIC_Graph_BG1.hDC();
}

void ScreenPictures::RestoreBackground(const Oscilloscope& osc, int32_t x, int32_t width) {
    // The strip spans the full picture height from y 0, at the same x in both pictures.
    gdi::BitBlt(PIC_Graph_BG1.hDC(), x, 0, width, osc.picturebox_height, PIC_Graph_BG2.hDC(), x, 0, gdi::SRCCOPY);
}

void ScreenPictures::ShowFrame() { Show(PIC_Graph_BG1); }

void ScreenPictures::ShowBackground() { Show(PIC_Graph_BG2); }

void ScreenPictures::Show(const gdi::Picture& picture) {
    PIC_Graph.SetImage(picture.Image());
    // Without a handler the image still changes, but nobody is told.
    if (shown) shown();
}

std::string FrameTimeText(const common::LocalTime& time) {
    char text[64];
    // Month through second are padded to two digits and milliseconds to three. The year is not
    // padded.
    std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d:%02d.%03d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second, time.millisecond);
    return text;
}

}  // namespace scope
