#pragma once
#include <array>

#include "monitor/monitor_window_design.h"

class QLabel;
namespace ui {
class PictureButton;
}

namespace scope {

class ScreenView;

// The oscilloscope window as designed: the connection controls and menus of every monitor window
// at their places, the screen and the capture buttons. Nothing here reacts to the user; the
// window's procedures come on top of it.
class FormGraphDesign : public MonitorWindowDesign {
    Q_OBJECT
public:
    FormGraphDesign();

    // Caption labels: 0 "通信速度", 1 "機器No.", 2 "機器情報", 3 "ステータス", 4 "コメント".
    std::array<QLabel*, 5> Label1;
    ScreenView* PIC_Graph;
    ui::PictureButton* PIC_ScreenCopy;
    ui::PictureButton* PIC_Snapshot;

private:
    void PlaceConnectionControls();
    void BuildScreen();
    void BuildLabels();
};

}  // namespace scope
