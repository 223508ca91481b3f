#pragma once
#include <vector>

#include "monitor/monitor_window_design.h"
#include "monitor/panel_layout.h"
#include "platform/ui/number_label.h"

class QLabel;
class QLineEdit;

// A channel panel as designed: its controls at their places with their colours, fonts, design
// texts and tooltips, and its menus, built from one of the six layouts. Nothing here reacts to
// the user; the panel's procedures come on top of it.
class ChannelPanelDesign : public MonitorWindowDesign {
    Q_OBJECT
public:
    explicit ChannelPanelDesign(const panel::Layout& layout);

    const panel::Layout& Layout() const { return layout_; }

    // Per-channel controls, index i for the user's channel i + 1. The value and its statistics show
    // their numbers whole, each inside the part of its box that no other shares.
    std::vector<QLineEdit*> TB_View_Txt;
    std::vector<QLabel*> Lb_View_BackColor;
    std::vector<ui::NumberLabel*> Lb_View_ch;
    std::vector<ui::NumberLabel*> Lb_View_ch_MAX;
    std::vector<ui::NumberLabel*> Lb_View_ch_MIN;
    std::vector<ui::NumberLabel*> Lb_View_ch_Avg;
    std::vector<QWidget*> Pic_ReceiveLED;

    // Caption labels Label1(0) .. Label1(4); empty on the panels without them.
    std::vector<QLabel*> Label1;

    // The value label's font at a size in points; a size no font can take gives the design size.
    void SetValueFontSize(int i, int points);

private:
    void PlaceConnectionControls();
    void BuildCells();
    void BuildCaptionLabels();

    const panel::Layout& layout_;
};
