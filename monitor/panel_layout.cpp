/*
 * Holds the fixed twips layouts of the six channel panels, one table entry for each channel count,
 * and finds them by that count. A layout gives a grid of column lefts and row tops; Cell turns a
 * channel index into its grid box, and Place offsets each per-channel control from that box's
 * top-left corner. The connection controls and caption labels are placed at absolute positions on
 * the client area. Every grid holds exactly its channel count: 2 by 2 for 4, 2 by 4 for 8, 3 by 5
 * for 15, 3 by 7 for 21, 5 by 6 for 30 and 5 by 10 for 50.
 */
#include "monitor/panel_layout.h"

#include <array>

namespace panel {
namespace {

// Sizes shared by every panel.
constexpr int kConnectWidth = 870;
// Every panel uses the same button, device list and lamp sizes; only their positions differ.
constexpr int kDisconnectWidth = 885;
constexpr int kButtonHeight = 405;
constexpr int kDeviceListWidth = 3135;
constexpr int kDeviceListHeight = 300;
constexpr int kLampWidth = 120;
constexpr int kLampHeight = 60;

// The caption labels have the same sizes on every panel that carries them.
constexpr Box Speed(int left, int top) { return {left, top, 855, 210}; }
// Speed and Status captions are the same size, 855 by 210 twips.
constexpr Box Device(int left, int top) { return {left, top, 615, 180}; }
constexpr Box Info(int left, int top) { return {left, top, 735, 180}; }
constexpr Box Status(int left, int top) { return {left, top, 855, 210}; }
constexpr Box Comment(int left, int top) { return {left, top, 555, 210}; }

// Only the 8-, 15- and 21-channel panels have caption labels; the other three entries leave labels
// unset.
constexpr CaptionLabels kLabels8{Speed(3465, 930), Device(2415, 60), Info(165, 675), Status(90, 930),
                                 Comment(150, 1260)};
constexpr CaptionLabels kLabels15{Speed(6150, 420), Device(2355, 240), Info(105, 615), Status(5730, 675),
                                  Comment(135, 885)};
constexpr CaptionLabels kLabels21{Speed(5850, 435), Device(2415, 90), Info(135, 675), Status(3675, 60),
                                  Comment(165, 900)};

// The column lefts are indexed by i % columns and the row tops by i / columns, so each array must
// be at least as long as the grid needs. In the 8-channel panel, the second column at 2895 plus
// the cell width 2625 ends at 5520, inside the client width of 5670.
constexpr std::array kColumns4{135, 4605};
constexpr std::array kRows4{1080, 2505};
constexpr std::array kColumns8{150, 2895};
constexpr std::array kRows8{1860, 3015, 4170, 5325};
constexpr std::array kColumns15{150, 2865, 5580};
constexpr std::array kRows15{1440, 2580, 3720, 4860, 6000};
constexpr std::array kColumns21{120, 2445, 4770};
constexpr std::array kRows21{1410, 2385, 3360, 4335, 5310, 6285, 7260};
constexpr std::array kColumns30{105, 2430, 4755, 7080, 9405};
constexpr std::array kRows30{945, 1920, 2955, 3930, 4965, 5940};
constexpr std::array kColumns50{90, 2145, 4200, 6255, 8310};
constexpr std::array kRows50{900, 1740, 2625, 3465, 4350, 5190, 6075, 6915, 7800, 8640};

// The 8- and 15-channel cells are alike, and so are the 21- and 30-channel cells.
constexpr CellControl kCaption8{-15, -285, 2660, 285, 11.25};
constexpr CellControl kValue8{0, 120, 2625, 570, 26.25};
constexpr CellControl kMaximum8{1395, 15, 1230, 180};
constexpr CellControl kMinimum8{1380, 585, 1230, 180};
constexpr CellControl kAverage8{30, 585, 1230, 180};
constexpr CellControl kLamp8{45, 30, kLampWidth, kLampHeight};

// The 21- and 30-channel panels share these offsets, while their cell sizes are the same 2235 by
// 675.
constexpr CellControl kCaption21{-15, -225, 2265, 225};
constexpr CellControl kValue21{15, 120, 2220, 420, 20.25};
constexpr CellControl kMaximum21{1005, 15, 1230, 180};
constexpr CellControl kMinimum21{990, 495, 1230, 180};
constexpr CellControl kAverage21{30, 495, 1230, 180};
constexpr CellControl kLamp21{45, 30, kLampWidth, kLampHeight};

// Entries use designated initializers, so fields must appear in declaration order; the 4- and
// 50-channel panels give their own cell controls instead of the shared ones.
const std::array<Layout, 6> kLayouts{{
    {.name = "FormView_4ch",
     .channels = 4,
     .client_width = 9165,
     .client_height = 3690,
     .column_lefts = kColumns4,
     .row_tops = kRows4,
     .cell_width = 4425,
     .cell_height = 1095,
     .caption = {-15, -300, 4460, 285, 11.25},
     .value = {0, 180, 4425, 720, 36},
     .maximum = {1935, 0, 2475, 225, 12},
     .minimum = {2400, 840, 1995, 270, 12},
     .average = {30, 840, 2115, 255, 12},
     .lamp = {60, 45, kLampWidth, kLampHeight},
     .connect = {120, 75, kConnectWidth, kButtonHeight},
     .disconnect = {1095, 75, kDisconnectWidth, kButtonHeight},
     .device_list = {5895, 135, kDeviceListWidth, kDeviceListHeight},
     .hardware = {4605, 555, 4425, 195},
     .status = {2355, 210, 1935, 195},
     .protocol = {4410, 210, 1200, 195},
     .comment = {120, 540, 4455, 240}},
    {.name = "FormView_8ch",
     .channels = 8,
     .client_width = 5670,
     .client_height = 6240,
     .column_lefts = kColumns8,
     .row_tops = kRows8,
     .cell_width = 2625,
     .cell_height = 765,
     .caption = kCaption8,
     .value = kValue8,
     .maximum = kMaximum8,
     .minimum = kMinimum8,
     .average = kAverage8,
     .lamp = kLamp8,
     .connect = {135, 120, kConnectWidth, kButtonHeight},
     .disconnect = {1110, 120, kDisconnectWidth, kButtonHeight},
     .device_list = {2370, 255, kDeviceListWidth, kDeviceListHeight},
     .hardware = {975, 660, 4545, 195},
     .status = {990, 915, 2430, 195},
     .protocol = {4365, 915, 1155, 195},
     .comment = {765, 1230, 4770, 240},
     .labels = &kLabels8},
    {.name = "FormView_15ch",
     .channels = 15,
     .client_width = 8340,
     .client_height = 6930,
     .column_lefts = kColumns15,
     .row_tops = kRows15,
     .cell_width = 2625,
     .cell_height = 795,
     .caption = kCaption8,
     .value = kValue8,
     .maximum = kMaximum8,
     .minimum = kMinimum8,
     .average = kAverage8,
     .lamp = kLamp8,
     .connect = {105, 90, kConnectWidth, kButtonHeight},
     .disconnect = {1080, 90, kDisconnectWidth, kButtonHeight},
     .device_list = {3015, 165, kDeviceListWidth, kDeviceListHeight},
     .hardware = {915, 600, 4590, 195},
     .status = {5775, 870, 2430, 195},
     .protocol = {7050, 405, 1155, 195},
     .comment = {780, 840, 4740, 240},
     .labels = &kLabels15},
    {.name = "FormView_21ch",
     .channels = 21,
     .client_width = 7110,
     .client_height = 8025,
     .column_lefts = kColumns21,
     .row_tops = kRows21,
     .cell_width = 2235,
     .cell_height = 675,
     .caption = kCaption21,
     .value = kValue21,
     .maximum = kMaximum21,
     .minimum = kMinimum21,
     .average = kAverage21,
     .lamp = kLamp21,
     .connect = {105, 105, kConnectWidth, kButtonHeight},
     .disconnect = {1080, 105, kDisconnectWidth, kButtonHeight},
     .device_list = {2370, 285, kDeviceListWidth, kDeviceListHeight},
     .hardware = {945, 660, 4560, 195},
     .status = {4575, 45, 2430, 195},
     .protocol = {5850, 645, 1155, 195},
     .comment = {720, 885, 4800, 240},
     .labels = &kLabels21},
    {.name = "FormView_30ch",
     .channels = 30,
     .client_width = 11745,
     .client_height = 6720,
     .column_lefts = kColumns30,
     .row_tops = kRows30,
     .cell_width = 2235,
     .cell_height = 675,
     .caption = kCaption21,
     .value = kValue21,
     .maximum = kMaximum21,
     .minimum = kMinimum21,
     .average = kAverage21,
     .lamp = kLamp21,
     .connect = {240, 150, kConnectWidth, kButtonHeight},
     .disconnect = {1215, 150, kDisconnectWidth, kButtonHeight},
     .device_list = {8505, 90, kDeviceListWidth, kDeviceListHeight},
     .hardware = {7035, 450, 4605, 195},
     .status = {3225, 450, 2430, 195},
     .protocol = {5775, 450, 1155, 195},
     .comment = {3210, 105, 5085, 240}},
    {.name = "FormView_50ch",
     .channels = 50,
     .client_width = 10365,
     .client_height = 9345,
     .column_lefts = kColumns50,
     .row_tops = kRows50,
     .cell_width = 1965,
     .cell_height = 585,
     .caption = {-15, -195, 2000, 180},
     .value = {15, 135, 1950, 315, 15.75},
     .maximum = {750, 0, 1200, 180},
     .minimum = {1035, 420, 900, 180},
     .average = {30, 405, 900, 180},
     .lamp = {30, 30, kLampWidth, kLampHeight},
     .connect = {135, 135, kConnectWidth, kButtonHeight},
     .disconnect = {1110, 135, kDisconnectWidth, kButtonHeight},
     .device_list = {7140, 60, kDeviceListWidth, kDeviceListHeight},
     .hardware = {6330, 435, 3945, 195},
     .status = {2265, 435, 2130, 195},
     .protocol = {4470, 435, 975, 195},
     .comment = {2250, 90, 4770, 240}},
}};

}  // namespace

// Channels fill the grid row by row. With two columns, channel 5 lands in column 5 % 2 = 1 and row
// 5 / 2 = 2, which is left 2895 and top 4170 in the 8-channel grid.
Box Layout::Cell(int i) const {
    return {column_lefts[i % columns()], row_tops[i / columns()], cell_width, cell_height};
}

// The control keeps its own size and takes only its offset from the cell. kValue8 on channel 0 of
// the 8-channel panel gives left 150, top 1860 + 120 = 1980, and a size of 2625 by 570.
Box Layout::Place(const CellControl& control, int i) const {
    const Box cell = Cell(i);
    return {cell.left + control.dx, cell.top + control.dy, control.width, control.height};
}

// The span views the static table, so it stays valid for the whole program.
std::span<const Layout> Layouts() { return kLayouts; }

// A linear search by exact channel count; any count without an entry, such as 10, gives nullptr.
const Layout* LayoutFor(int channels) {
    for (const Layout& layout : kLayouts) {
        if (layout.channels == channels) return &layout;
    }
    return nullptr;
}

}  // namespace panel
