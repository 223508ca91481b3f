#pragma once
// The per-channel controls of a channel panel, cell i standing for the user's channel i + 1
// and channel definition i: the value label Lb_View_ch(i), the statistics labels
// Lb_View_ch_MAX(i), Lb_View_ch_MIN(i) and Lb_View_ch_Avg(i), the cell Lb_View_BackColor(i),
// the caption box TB_View_Txt(i) and the receive lamp Pic_ReceiveLED(i). Colours are
// 0x00BBGGRR values.
#include <cstdint>
#include <string>

class ChannelCells {
public:
    virtual int ChannelCount() const = 0;

    // Lb_View_ch(i): Caption, FontSize and ForeColor.
    virtual void SetValueCaption(int i, const std::string& caption) = 0;
    virtual void SetValueFont(int i, int32_t fontSize, int32_t foreColor) = 0;
    // Lb_View_ch_MAX(i), Lb_View_ch_MIN(i), Lb_View_ch_Avg(i): Caption; Visible of all three.
    virtual void SetMaximumCaption(int i, const std::string& caption) = 0;
    virtual void SetMinimumCaption(int i, const std::string& caption) = 0;
    virtual void SetAverageCaption(int i, const std::string& caption) = 0;
    virtual void SetStatisticsVisible(int i, bool visible) = 0;
    // Lb_View_BackColor(i): BackColor.
    virtual void SetCellBackColor(int i, int32_t color) = 0;
    // TB_View_Txt(i): Text.
    virtual void SetChannelCaption(int i, const std::string& text) = 0;
    // Pic_ReceiveLED(i): BackColor.
    virtual void SetReceiveLamp(int i, int32_t color) = 0;

protected:
    ~ChannelCells() = default;
};
