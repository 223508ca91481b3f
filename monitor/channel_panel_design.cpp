/*
 * Builds a channel panel's controls from a layout: the connection controls, then one cell per
 * channel, then the client size, and last the optional caption labels. Each per-channel vector is
 * filled in channel order, so index i in each of them is the same channel. Fonts, colours and
 * positions come from the layout; the panel's behaviour is added by ChannelPanel.
 */
#include "monitor/channel_panel_design.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/caption_fit.h"
#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/look.h"
#include "platform/ui/picture_button.h"

namespace {

constexpr std::uint32_t kWindowBack = 0x00404040;
constexpr std::uint32_t kMaximumColour = 0x008080FF;
constexpr std::uint32_t kMinimumColour = 0x00FFC0C0;
constexpr std::uint32_t kAverageColour = 0x0080FF80;
// The classic controls take font sizes up to this many points.
constexpr int kLargestFontPoints = 2160;

const QString kNoValue = QStringLiteral("---");

// For example, "Lb_View_ch" and 3 give "Lb_View_ch_3".
QString IndexedName(const char* name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

void Place(QWidget* control, const panel::Box& box) {
    // Layout boxes are in twips, the unit PlaceTwips converts.
    ui::PlaceTwips(control, box.left, box.top, box.width, box.height);
}

// A control's own font at a size in points; 0 keeps the window's font.
void SetPoints(QWidget* control, double points) {
    // A layout gives 0 or less for controls that keep the window's font.
    if (points <= 0) return;
    QFont font(ui::kProportionalGothic);
    font.setPointSizeF(points);
    control->setFont(font);
}

}  // namespace

ChannelPanelDesign::ChannelPanelDesign(const panel::Layout& layout)
    : MonitorWindowDesign({.name = QString::fromLatin1(layout.name.data(), static_cast<qsizetype>(layout.name.size())),
                           .minimize_button = true,
                           .window_back = kWindowBack,
                           .device_list_back = ui::kGrey,
                           .device_list_text = ui::kWhite,
                           .oscilloscope_settings = false}),
      layout_(layout) {
    PlaceConnectionControls();
    BuildCells();
    // The client size is set once every per-channel control is placed.
    SetClientSizeTwips(layout.client_width, layout.client_height);
    // Last, as they fit themselves in among the other controls.
    BuildCaptionLabels();
}

void ChannelPanelDesign::PlaceConnectionControls() {
    Place(Pic_Connect, layout_.connect);
    Place(Pic_Disconnect, layout_.disconnect);
    Place(Cmb_Serect_Device, layout_.device_list);
    Place(TB_ODB_Hard_Version, layout_.hardware);
    Place(TB_Status, layout_.status);
    Place(TB_Protocol, layout_.protocol);
    Place(TB_LogComment, layout_.comment);
}

void ChannelPanelDesign::BuildCells() {
    const int count = layout_.channels;
    // Created bottom to top: the cells first, the transparent labels over them, the lamps last.
    for (int i = 0; i < count; ++i) {
        auto* cell = new QLabel(ClientArea());
        cell->setObjectName(IndexedName("Lb_View_BackColor", i));
        ui::SetBackColor(cell, ui::kGrey);
        Place(cell, layout_.Cell(i));
        Lb_View_BackColor.push_back(cell);
    }
    // Each kind names the member vector it fills, so one loop builds the value, maximum, minimum
    // and average labels in step.
    struct Number {
        std::vector<ui::NumberLabel*>& controls;
        const char* name;
        const panel::CellControl& place;
        std::uint32_t colour;
        Qt::Alignment alignment;
    };
    const Number numbers[] = {
        {Lb_View_ch, "Lb_View_ch", layout_.value, ui::kWhite, Qt::AlignRight},
        {Lb_View_ch_MAX, "Lb_View_ch_MAX", layout_.maximum, kMaximumColour, Qt::AlignRight},
        {Lb_View_ch_MIN, "Lb_View_ch_MIN", layout_.minimum, kMinimumColour, Qt::AlignRight},
        {Lb_View_ch_Avg, "Lb_View_ch_Avg", layout_.average, kAverageColour, Qt::AlignLeft},
    };
    for (int i = 0; i < count; ++i) {
        std::vector<ui::NumberLabel*> cell;
        for (const Number& kind : numbers) {
            auto* label = new ui::NumberLabel(kNoValue, ClientArea());
            label->setObjectName(IndexedName(kind.name, i));
            // Every number sits at the top of its box; only the horizontal alignment differs, and
            // the average is left-aligned.
            label->setAlignment(kind.alignment | Qt::AlignTop);
            ui::SetForeColor(label, kind.colour);
            SetPoints(label, kind.place.points);
            Place(label, layout_.Place(kind.place, i));
            kind.controls.push_back(label);
            cell.push_back(label);
        }
        // The designed boxes of a cell overlap: each number keeps to a part of its own.
        ui::KeepNumbersApart(cell);
    }
    for (int i = 0; i < count; ++i) {
        auto* caption = new QLineEdit(QStringLiteral("Ch"), ClientArea());
        caption->setObjectName(IndexedName("TB_View_Txt", i));
        ui::SetBackColor(caption, ui::kGrey);
        ui::SetForeColor(caption, ui::kWhite);
        SetPoints(caption, layout_.caption.points);
        Place(caption, layout_.Place(layout_.caption, i));
        // Fitting the text height comes after the font and the box are set, since both affect it.
        ui::FitTextHeight(caption);
        TB_View_Txt.push_back(caption);

        auto* lamp = new QWidget(ClientArea());
        lamp->setObjectName(IndexedName("Pic_ReceiveLED", i));
        ui::SetBackColor(lamp, ui::kBlack);
        Place(lamp, layout_.Place(layout_.lamp, i));
        Pic_ReceiveLED.push_back(lamp);
    }
}

void ChannelPanelDesign::BuildCaptionLabels() {
    // Panels without caption labels have no labels entry, and Label1 stays empty.
    if (layout_.labels == nullptr) return;
    const panel::CaptionLabels& places = *layout_.labels;
    const std::pair<QString, panel::Box> labels[] = {
        {QStringLiteral("通信速度"), places.speed},   {QStringLiteral("機器No."), places.device},
        {QStringLiteral("機器情報"), places.info},    {QStringLiteral("ステータス"), places.status},
        {QStringLiteral("コメント"), places.comment},
    };
    for (const auto& [text, box] : labels) {
        auto* label = new QLabel(text, ClientArea());
        // Names follow the count so far, giving Label1_0 to Label1_4.
        label->setObjectName(IndexedName("Label1", static_cast<int>(Label1.size())));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui::SetBackColor(label, kWindowBack);
        ui::SetForeColor(label, ui::kWhite);
        Place(label, box);
        Label1.push_back(label);
    }
    // Captions are fitted only after all five are placed.
    for (QLabel* label : Label1) ui::FitCaption(label);
    // The front label exists because five were just added; it is the first in the list above, and
    // it takes the protocol tip.
    ui::SetToolTip(Label1.front(), MonitorWindowDesign::kProtocolTip);
}

void ChannelPanelDesign::SetValueFontSize(int i, int points) {
    // Sizes from 1 to kLargestFontPoints are used; 0 or 3000 gives layout_.value.points.
    const bool usable = points >= 1 && points <= kLargestFontPoints;
    SetPoints(Lb_View_ch[i], usable ? points : layout_.value.points);
}
