/*
 * Implements the cell interface over the design's per-channel controls, so the acquisition tick
 * and the settings dialog write to cells without knowing the widgets. Construction titles the
 * window from the shared device settings and resets each shown cell; a connect resets them again,
 * and the end of a session darkens the lamps. Every index i must be below the layout's channel
 * count, because the control vectors are indexed without a check.
 */
#include "monitor/channel_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "acquisition/form_bg.h"
#include "monitor/channel_look.h"
#include "platform/ui/color.h"
#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "settings/elm327_info.h"

namespace {

const QString kNoValue = QStringLiteral("---");

QString Text(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

ChannelPanel::ChannelPanel(const panel::Layout& layout, MonitorHost& host)
    : ChannelPanelDesign(layout), MonitorWindow(*this, host, host.AcquisitionWindow(), ui::kWhite) {
    setWindowTitle(Text(device->Application_title));
    init_View();
}

ChannelPanel::~ChannelPanel() = default;

// The stored view may not match this panel: a t_ViewCh of 30 on a 21-channel layout shows 21, and
// -1 shows none.
int ChannelPanel::ShownChannels() const { return std::clamp(device->t_ViewCh, 0, Layout().channels); }

void ChannelPanel::init_View() {
    // Each shown cell gets its stored look, and all four of its numbers show the no-value text, so
    // values from an earlier session do not remain.
    for (int i = 0; i < ShownChannels(); ++i) {
        ApplyChannelLook(*this, *device, i);
        for (QLabel* label : {Lb_View_ch[i], Lb_View_ch_MAX[i], Lb_View_ch_MIN[i], Lb_View_ch_Avg[i]})
            label->setText(kNoValue);
    }
}

void ChannelPanel::AfterSession() {
    // Only shown channels have lamps that the tick lights, so only those are set dark.
    for (int i = 0; i < ShownChannels(); ++i) SetReceiveLamp(i, ui::kBlack);
}

void ChannelPanel::closeEvent(QCloseEvent* event) { CloseRequested(event); }

int ChannelPanel::ChannelCount() const { return Layout().channels; }

void ChannelPanel::SetValueCaption(int i, const std::string& caption) { Lb_View_ch[i]->setText(Text(caption)); }

void ChannelPanel::SetValueFont(int i, int32_t fontSize, int32_t foreColor) {
    // A size outside what a font can take falls back to the layout's design size for the value.
    SetValueFontSize(i, fontSize);
    ui::SetForeColor(Lb_View_ch[i], static_cast<std::uint32_t>(foreColor));
}

void ChannelPanel::SetMaximumCaption(int i, const std::string& caption) { Lb_View_ch_MAX[i]->setText(Text(caption)); }
void ChannelPanel::SetMinimumCaption(int i, const std::string& caption) { Lb_View_ch_MIN[i]->setText(Text(caption)); }
void ChannelPanel::SetAverageCaption(int i, const std::string& caption) { Lb_View_ch_Avg[i]->setText(Text(caption)); }

void ChannelPanel::SetStatisticsVisible(int i, bool visible) {
    for (QLabel* label : {Lb_View_ch_MAX[i], Lb_View_ch_MIN[i], Lb_View_ch_Avg[i]}) label->setVisible(visible);
}

void ChannelPanel::SetCellBackColor(int i, int32_t color) {
    ui::SetBackColor(Lb_View_BackColor[i], static_cast<std::uint32_t>(color));
}

// A caption longer than its box shows its start; the tool tip holds it whole.
void ChannelPanel::SetChannelCaption(int i, const std::string& text) {
    ui::ShowText(TB_View_Txt[i], Text(text));
    ui::SetToolTip(TB_View_Txt[i], Text(text));
}

void ChannelPanel::SetReceiveLamp(int i, int32_t color) {
    // The tick sets every lamp 33 times a second: only a change touches the palette.
    QWidget* lamp = Pic_ReceiveLED[i];
    const QColor wanted = ui::ToQColor(static_cast<std::uint32_t>(color));
    // Comparing with the palette's current colour makes a repeated colour a no-op.
    if (lamp->palette().color(QPalette::Window) != wanted) ui::SetBackColor(lamp, static_cast<std::uint32_t>(color));
}
