/*
 * Builds the oscilloscope window's controls without reacting to the user. The constructor hands
 * the monitor-window options to MonitorWindowDesign, then places the shared connection controls,
 * creates the screen view and the two capture buttons, adds the five caption labels and finally
 * sets the client size. Every place and size is given in twips.
 */
#include "scope/form_graph_design.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "scope/screen_view.h"

namespace scope {
namespace {

constexpr std::uint32_t kWindowBack = 0x00202020;
constexpr std::uint32_t kListBack = 0x00C0C0C0;
constexpr int kClientWidth = 9330;
constexpr int kClientHeight = 5985;
// Faces of the capture buttons as the window opens.
constexpr int kScreenCopyFace = 210;
constexpr int kSnapshotFace = 212;

// Each capture button is parented to the client area, so Qt deletes it together with that widget.
ui::PictureButton* CaptureButton(QWidget* parent, const char* name, int face) {
    auto* button = new ui::PictureButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFace(ui::LoadResPicture(face));
    return button;
}

}  // namespace

FormGraphDesign::FormGraphDesign()
    : MonitorWindowDesign({.name = QStringLiteral("FormGraph"),
                           .minimize_button = false,
                           .window_back = kWindowBack,
                           .device_list_back = kListBack,
                           .device_list_text = ui::kBlack,
                           .oscilloscope_settings = true}) {
    PlaceConnectionControls();
    BuildScreen();
    BuildLabels();
    SetClientSizeTwips(kClientWidth, kClientHeight);
}

void FormGraphDesign::PlaceConnectionControls() {
    ui::PlaceTwips(Pic_Connect, 120, 120, 870, 405);
    ui::PlaceTwips(Pic_Disconnect, 120, 600, 885, 405);
    ui::PlaceTwips(TB_Status, 2280, 120, 2430, 195);
    ui::PlaceTwips(Cmb_Serect_Device, 5760, 75, 3135, 300);
    ui::PlaceTwips(TB_ODB_Hard_Version, 2130, 480, 4590, 195);
    ui::PlaceTwips(TB_Protocol, 7200, 720, 1155, 195);
    ui::PlaceTwips(TB_LogComment, 1995, 720, 4740, 240);
}

void FormGraphDesign::BuildScreen() {
    PIC_Graph = new ScreenView(ClientArea());
    PIC_Graph->setObjectName(QStringLiteral("PIC_Graph"));
    // The screen takes 7860 by 4800 twips, the same twip size that FormGraph turns into its
    // screen's pixel size.
    ui::PlaceTwips(PIC_Graph, 30, 1080, 7860, 4800);

    PIC_ScreenCopy = CaptureButton(ClientArea(), "PIC_ScreenCopy", kScreenCopyFace);
    ui::PlaceTwips(PIC_ScreenCopy, 8160, 1320, 825, 555);
    PIC_Snapshot = CaptureButton(ClientArea(), "PIC_Snapshot", kSnapshotFace);
    ui::PlaceTwips(PIC_Snapshot, 8160, 2280, 825, 555);
}

void FormGraphDesign::BuildLabels() {
    struct Caption {
        QString text;
        int left, top, width, height;  // width 0: sized to the text
        Qt::Alignment alignment;
    };
    const Caption captions[] = {
        {QStringLiteral("通信速度"), 7200, 480, 855, 210, Qt::AlignRight},
        {QStringLiteral("機器No."), 5040, 120, 0, 0, Qt::AlignHCenter},
        {QStringLiteral("機器情報"), 1320, 495, 0, 0, Qt::AlignRight},
        {QStringLiteral("ステータス"), 1320, 120, 855, 210, Qt::AlignRight},
        {QStringLiteral("コメント"), 1350, 765, 555, 210, Qt::AlignLeft},
    };
    // Label1 has five entries, one per caption, so index i takes captions[i]. The label's object
    // name ends in i, and the order named in the header holds.
    for (size_t i = 0; i < Label1.size(); ++i) {
        const Caption& caption = captions[i];
        auto* label = new QLabel(caption.text, ClientArea());
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(caption.alignment | Qt::AlignTop);
        ui::SetBackColor(label, kWindowBack);
        ui::SetForeColor(label, ui::kWhite);
        // A width of 0 marks a caption sized to its text. It is placed at its corner with zero
        // size, and adjustSize() then grows it to fit, as for the device number and device
        // information captions.
        if (caption.width > 0) {
            ui::PlaceTwips(label, caption.left, caption.top, caption.width, caption.height);
        } else {
            ui::PlaceTwips(label, caption.left, caption.top, 0, 0);
            label->adjustSize();
        }
        Label1[i] = label;
    }
    // Only the first caption, above the protocol box, carries a tooltip.
    ui::SetToolTip(Label1[0], kProtocolTip);
}

}  // namespace scope
