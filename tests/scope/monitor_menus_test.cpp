// The menus of every monitor window can be read whatever the colour of the window: on the pixels
// the style paints, each menu title and each entry stands out from its face by a contrast ratio of
// at least 4.5 : 1 (as the web content accessibility guidelines measure it), and the menu bar keeps
// its look while the window is disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "monitor/channel_panel_design.h"
#include "monitor/panel_layout.h"
#include "scope/form_graph_design.h"

namespace {

double Luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
    const double first = Luminance(a), second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The face is the commonest colour of the picture; the text of an entry is its pixel that stands
// out most from the face (the core of a stroke, where no smoothing lightens it).
struct Painted {
    explicit Painted(QImage picture) : image(std::move(picture)) {
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
        face = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                   return a.second < b.second;
               })->first;
    }

    double TextContrast(const QRect& entry) const {
        double most = 1;
        const QRect inside = entry.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                most = std::max(most, Contrast(image.pixel(x, y), face));
        return most;
    }

    QImage image;
    QRgb face = 0;
};

void ExpectLegible(QMenuBar& bar) {
    const Painted painted(bar.grab().toImage());
    int titles = 0;
    for (QAction* title : bar.actions()) {
        if (!title->isVisible()) continue;
        ++titles;
        EXPECT_GE(painted.TextContrast(bar.actionGeometry(title)), 4.5) << title->text().toStdString();
    }
    EXPECT_EQ(titles, 3);
    for (QAction* title : bar.actions()) {
        QMenu* menu = title->menu();
        menu->adjustSize();
        const Painted entries(menu->grab().toImage());
        for (QAction* entry : menu->actions()) {
            if (!entry->isVisible()) continue;
            EXPECT_GE(entries.TextContrast(menu->actionGeometry(entry)), 4.5) << entry->text().toStdString();
        }
    }
}

// Every monitor window: the six channel panels and the oscilloscope window.
std::vector<std::function<std::unique_ptr<MonitorWindowDesign>()>> EveryMonitorWindow() {
    std::vector<std::function<std::unique_ptr<MonitorWindowDesign>()>> windows;
    for (const panel::Layout& layout : panel::Layouts())
        windows.push_back([&layout] { return std::make_unique<ChannelPanelDesign>(layout); });
    windows.push_back([] { return std::make_unique<scope::FormGraphDesign>(); });
    return windows;
}

TEST(MonitorWindowMenus, TextsStandOutFromTheirFaceOnEveryWindow) {
    for (const auto& make : EveryMonitorWindow()) {
        const auto window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        ExpectLegible(*window->MenuBar);
    }
}

// While a settings dialog keeps the window disabled, its menu bar is drawn as before, pixel for
// pixel: the titles keep the standard menu colours instead of greying.
TEST(MonitorWindowMenus, MenuBarOfADisabledWindowLooksAsEnabled) {
    for (const auto& make : EveryMonitorWindow()) {
        const auto window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        const QImage enabled = window->MenuBar->grab().toImage();
        window->setEnabled(false);
        EXPECT_TRUE(window->MenuBar->grab().toImage() == enabled);
    }
}

}  // namespace
