/*
 * Builds the splash-style progress window, measured in twips: a banner image, a message label and
 * a light track holding a dark cover. SetProgress slides the cover to the right, so the uncovered
 * left part of the track shows the progress made.
 */
#include "app/form2.h"

#include "common/rounding.h"
#include "platform/ui/color.h"
#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/pictures.h"

namespace app {
namespace {
constexpr int kTrackWidth = 1770;
constexpr int kTrackHeight = 150;
constexpr uint32_t kTrackColor = 0x00C0FFC0;  // RGB(192, 255, 192)
constexpr uint32_t kCoverColor = 0x00404000;  // RGB(0, 64, 64)
}  // namespace

Form2::Form2(const QString& banner_title) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("Form2");
    ui::SetBackColor(this, ui::kBlack);
    ui::SetClientSizeTwips(this, 3135, 1080, ui::Border::Fixed);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap::fromImage(ui::BannerPicture(QSize(210, 34), banner_title)));
    Image1->setGeometry(0, 0, 210, 34);

    Lb_msg = new QLabel(this);
    Lb_msg->setObjectName("Lb_msg");
    ui::SetBackColor(Lb_msg, ui::kBlack);
    ui::SetForeColor(Lb_msg, ui::kWhite);
    ui::PlaceTwips(Lb_msg, 300, 525, 2595, 270);

    Pic_ProgressBar[0] = new QWidget(this);
    Pic_ProgressBar[0]->setObjectName("Pic_ProgressBar_0");
    ui::SetBackColor(Pic_ProgressBar[0], kTrackColor);
    ui::PlaceTwips(Pic_ProgressBar[0], 660, 840, kTrackWidth, kTrackHeight);

    // The cover is a child of the track, so it is placed in the track's coordinates and clipped at
    // the track's right edge.
    Pic_ProgressBar[1] = new QWidget(Pic_ProgressBar[0]);
    Pic_ProgressBar[1]->setObjectName("Pic_ProgressBar_1");
    ui::SetBackColor(Pic_ProgressBar[1], kCoverColor);
    SetProgress(0.0);

    ui::CenterOn(this, nullptr);
}

void Form2::SetProgress(double fraction) {
    // For example, 0.75 gives 1770 × 0.75 = 1327.5, which rounds to the even 1328; 1.0 moves the
    // cover entirely past the track.
    const int left = static_cast<int>(common::RoundHalfEven(kTrackWidth * fraction));
    ui::PlaceTwips(Pic_ProgressBar[1], left, 0, kTrackWidth, kTrackHeight);
}

}  // namespace app
