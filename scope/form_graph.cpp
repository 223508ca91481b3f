#include "scope/form_graph.h"

#include <QLineEdit>
#include <QShowEvent>

#include "platform/ui/colors.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "scope/screen_layout.h"
#include "scope/screen_view.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"

namespace scope {
namespace {

// The screen picture's designed size in twips, at 15 twips per pixel.
constexpr int32_t kScreenWidthTwips = 7860;
constexpr int32_t kScreenHeightTwips = 4800;
constexpr float kTwipsPerPixel = 15.0f;
// Faces of the capture buttons: normal, and dimmed while they work.
constexpr int kScreenCopyFace = 210;
constexpr int kScreenCopyBusyFace = 211;
constexpr int kSnapshotFace = 212;
constexpr int kSnapshotBusyFace = 213;

}  // namespace

FormGraph::FormGraph(MonitorHost& host, FormBG_OS& acquisition, Oscilloscope& oscilloscope)
    : MonitorWindow(*this, host, acquisition, ui::kBlack),
      OscilloDB(&oscilloscope),
      Rx_CANDATA(acquisition.Rx_CANDATA()),
      screen_(Rx_CANDATA, PicturePixels(kScreenWidthTwips, kTwipsPerPixel),
              PicturePixels(kScreenHeightTwips, kTwipsPerPixel)) {
    acquisition.OscilloDB = OscilloDB;
    acquisition.FormGraph = this;
    setWindowTitle(QString::fromStdString(device->Application_title) + QStringLiteral(" 　OscilloScope"));

    PIC_Graph->Show(screen_.Pictures().PIC_Graph);
    screen_.SetShownHandler([this] { PIC_Graph->update(); });
    connect(PIC_ScreenCopy, &ui::PictureButton::clicked, this, &FormGraph::PIC_ScreenCopy_Click);
    connect(PIC_Snapshot, &ui::PictureButton::clicked, this, &FormGraph::PIC_Snapshot_Click);
    connect(menu_opt_function2, &QAction::triggered, this, &FormGraph::menu_opt_function2_Click);
    draw_Graph_zero(*OscilloDB, *device);
}

FormGraph::~FormGraph() = default;

void FormGraph::Run_Graph(Oscilloscope& oscilloscope, ELM327_Info&, double qx_time) {
    screen_.Run_Graph(oscilloscope, qx_time);
}

void FormGraph::draw_Graph_zero(Oscilloscope& oscilloscope, const ELM327_Info& settings) {
    screen_.draw_Graph_zero(oscilloscope, settings);
}

// Settings may have changed while the window was hidden (a view switch, a reset): its legends
// and mode are drawn afresh each time it is shown again. A session keeps the screen of its start.
void FormGraph::showEvent(QShowEvent* event) {
    FormGraphDesign::showEvent(event);
    if (!event->spontaneous() && RxFlag != 1) draw_Graph_zero(*OscilloDB, *device);
}

void FormGraph::closeEvent(QCloseEvent* event) { CloseRequested(event); }

void FormGraph::BeforeCommentCheck() { screen_.BeginSession(*OscilloDB, TB_LogComment->text().toStdString()); }

void FormGraph::BeforeRestore() { screen_.EndSession(); }

void FormGraph::Disconnecting() { screen_.Disconnect(*OscilloDB, isVisible()); }

void FormGraph::menu_opt_function2_Click() { host_.OpenSettings(MonitorHost::Settings::Oscilloscope, *this); }

void FormGraph::PIC_ScreenCopy_Click() {
    PIC_ScreenCopy->setFace(ui::LoadResPicture(kScreenCopyBusyFace));
    PIC_ScreenCopy->repaint();
    screen_.CopyScreen();
    PIC_ScreenCopy->setFace(ui::LoadResPicture(kScreenCopyFace));
}

void FormGraph::PIC_Snapshot_Click() {
    PIC_Snapshot->setFace(ui::LoadResPicture(kSnapshotBusyFace));
    PIC_Snapshot->repaint();
    screen_.SaveSnapshot(*OscilloDB);
    PIC_Snapshot->setFace(ui::LoadResPicture(kSnapshotFace));
}

}  // namespace scope
