#pragma once
#include <span>
#include <string_view>

// The designed layouts of the six channel panels. Places and sizes are in twips inside the
// client area; per-channel controls are placed relative to the top-left corner of their cell.
namespace panel {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A control of every cell: its offset from the cell's corner, its size, and its font size in
// points (0: the window's font).
struct CellControl {
    int dx = 0;
    int dy = 0;
    int width = 0;
    int height = 0;
    double points = 0;
};

// The caption labels Label1(0) .. Label1(4) beside the single controls, on the panels that
// carry them: "通信速度", "機器No.", "機器情報", "ステータス", "コメント".
struct CaptionLabels {
    Box speed;
    Box device;
    Box info;
    Box status;
    Box comment;
};

struct Layout {
    std::string_view name;
    int channels = 0;
    int client_width = 0;
    int client_height = 0;

    // Cells lie row by row: channel i is in column i mod columns, row i div columns.
    std::span<const int> column_lefts;
    std::span<const int> row_tops;
    int cell_width = 0;
    int cell_height = 0;

    CellControl caption;  // TB_View_Txt
    CellControl value;    // Lb_View_ch; the font is the design size, replaced by the channel's own
    CellControl maximum;  // Lb_View_ch_MAX
    CellControl minimum;  // Lb_View_ch_MIN
    CellControl average;  // Lb_View_ch_Avg
    CellControl lamp;     // Pic_ReceiveLED

    Box connect;      // Pic_Connect
    Box disconnect;   // Pic_Disconnect
    Box device_list;  // Cmb_Serect_Device
    Box hardware;     // TB_ODB_Hard_Version
    Box status;       // TB_Status
    Box protocol;     // TB_Protocol
    Box comment;      // TB_LogComment

    const CaptionLabels* labels = nullptr;  // none on the 4-, 30- and 50-channel panels

    int columns() const { return static_cast<int>(column_lefts.size()); }
    // The cell of channel i, and a cell control's place for that channel.
    Box Cell(int i) const;
    Box Place(const CellControl& control, int i) const;
};

// The six layouts in the order 4, 8, 15, 21, 30, 50 channels.
std::span<const Layout> Layouts();
// The layout of the panel with that many channels; nullptr for any other count.
const Layout* LayoutFor(int channels);

}  // namespace panel
