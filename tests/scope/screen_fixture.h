/*
 * Builds, on top of ScopeFixture, an ELM327_Info, an empty CAN_ReadDB and a 524 x 320 GraphScreen.
 * It records every text drawn into the screen's PIC_Graph_BG1 picture as a Text with its position,
 * colour, UTF-8 converted from CP932 and font size. The helpers read pixels of the shown screen or
 * of the PIC_Graph_BG2 background, and count the pixels of one colour. SetUp must run before any
 * helper, since each of them goes through screen.
 */
#pragma once
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/can_read_db.h"
#include "common/cp932.h"
#include "platform/gdi/gdi.h"
#include "scope/graph_screen.h"
#include "settings/elm327_info.h"
#include "tests/scope/scope_fixture.h"

// The screen of a 524 x 320 picture over a defaulted model, with the texts drawn into frames
// recorded.
class ScreenFixture : public ScopeFixture {
protected:
    struct Text {
        int32_t x, y;
        gdi::COLORREF colour;
        std::string utf8;
        double points = 9;  // the font size it is drawn in
        // The defaulted equality lets a test compare the whole recorded vector with EXPECT_EQ.
        bool operator==(const Text&) const = default;
    };

    void SetUp() override {
        ScopeFixture::SetUp();
        device = std::make_unique<ELM327_Info>(program);
        table = std::make_unique<CAN_ReadDB>();
        screen = std::make_unique<scope::GraphScreen>(*table, 524, 320);
        // Only BG1 is watched, so texts drawn into the background picture are never recorded in
        // texts.
        gdi::SetTextOutObserver(screen->Pictures().PIC_Graph_BG1.hDC(), [this](const gdi::TextOutCall& call) {
            texts.push_back({call.x, call.y, call.colour, common::FromCp932(call.bytes), call.font_points});
        });
    }

    // Hides every channel but the given one.
    void OnlyChannel(int32_t channel) {
        // Channels run from 1 to 6, and every channel other than the given one is set to 0.
        for (int32_t k = 1; k <= 6; ++k) osc->sch_ch_Enable(k) = k == channel ? 1 : 0;
    }

    // The pixel is rebuilt from red, green and blue only, so the image's alpha plays no part in
    // any comparison.
    static gdi::COLORREF Pixel(const QImage& image, int x, int y) {
        const QRgb c = image.pixel(x, y);
        return gdi::RGB(qRed(c), qGreen(c), qBlue(c));
    }
    gdi::COLORREF At(int x, int y) const { return Pixel(screen->Screen(), x, y); }
    static int Count(const QImage& image, gdi::COLORREF colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += Pixel(image, x, y) == colour;
        return n;
    }
    const QImage& Background() { return screen->Pictures().PIC_Graph_BG2.Image(); }

    std::unique_ptr<ELM327_Info> device;
    std::unique_ptr<CAN_ReadDB> table;
    std::unique_ptr<scope::GraphScreen> screen;
    std::vector<Text> texts;
};
