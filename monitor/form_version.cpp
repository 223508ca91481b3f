#include "monitor/form_version.h"

#include <QLabel>
#include <QUrl>

#include "platform/ui/color.h"
#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/mouse_watch.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "platform/ui/shape.h"
#include "platform/ui/window_drag.h"
#include "platform/win/web_address.h"
#include "settings/elm327_info.h"

namespace {
using Parts = std::initializer_list<QWidget*>;

// Each label is ORed with AlignTop, so multi-line or short text always starts at the label's top
// edge, and it is drawn on the white back of the box.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment | Qt::AlignTop);
    ui::SetBackColor(label, ui::kWhite);
    ui::SetForeColor(label, 0x00000000);
    return label;
}

// The link label is narrow: it shows the address without its scheme and final slash.
QString ShownAddress(const QString& address) {
    // Only host and path are kept, so scheme, query and fragment never show: a host h with path
    // /a/ comes out as h/a.
    const QUrl url(address);
    QString shown = url.host() + url.path();
    if (shown.endsWith('/')) shown.chop(1);
    return shown;
}

// The picture button starts with the given face; an empty QImage leaves it blank until a face is
// set later.
ui::PictureButton* MakePicture(QWidget* parent, const char* name, const QImage& face) {
    auto* picture = new ui::PictureButton(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setFace(face);
    return picture;
}
}  // namespace

// The box is a top-level tool window without a parent; owner serves only to centre it on first
// show. The members are built in the initializer list, so the labels whose text depends on the
// settings start empty and are filled at the end.
FormVersion::FormVersion(const ELM327_Info& device, const QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      Shape1(new ui::RectangleShape(0x00C0C0C0, this)),
      Lb_App_Title(MakeLabel(this, "Lb_App_Title", QString(), Qt::AlignHCenter)),
      Lb_copylight(MakeLabel(this, "Lb_copylight", QString(), Qt::AlignHCenter)),
      PicURL(MakePicture(this, "PicURL", ui::BannerPicture(ui::TwipsSize(1665, 300), QStringLiteral("Brivane")))),
      Lb_URL(MakeLabel(this, "Lb_URL", ShownAddress(MakerAddress()), Qt::AlignLeft)),
      Img_OK(MakePicture(this, "Img_OK", QImage())),
      Lb_OK(MakeLabel(this, "Lb_OK", QStringLiteral("OK"), Qt::AlignHCenter)),
      device_(device) {
    setObjectName(QStringLiteral("FormVersion"));
    // The client area is fixed at 4680 by 3195 twips, that is 1440 twips to the inch.
    ui::SetClientSizeTwips(this, 4680, 3195, ui::Border::Fixed);
    ui::CenterWhenFirstShown(this, owner);
    ui::SetBackColor(this, ui::kWhite);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    ui::PlaceTwips(Shape1, 60, 60, 4575, 3090);
    ui::PlaceTwips(Lb_App_Title, 960, 600, 2790, 285);
    ui::PlaceTwips(Lb_copylight, 600, 1200, 3585, 285);
    ui::PlaceTwips(PicURL, 1500, 1680, 1665, 300);
    ui::PlaceTwips(Lb_URL, 1290, 2160, 2010, 225);
    ui::PlaceTwips(Img_OK, 1470, 2610, 1695, 390);
    ui::PlaceTwips(Lb_OK, 1890, 2685, 765, 210);
    // Lb_OK (left 1890 to 2655, top 2685 to 2895) lies inside Img_OK (1470 to 3165, 2610 to 3000),
    // so it is raised to stay drawn and clickable above the picture.
    Lb_OK->raise();

    // Events stop at each part, so a move over a link never reaches the background's drag.
    for (QWidget* part : Parts{Lb_App_Title, Lb_copylight, PicURL, Lb_URL, Img_OK, Lb_OK})
        part->setAttribute(Qt::WA_NoMousePropagation);

    for (QWidget* link : Parts{PicURL, Lb_URL}) link->setCursor(Qt::PointingHandCursor);
    // The label opens the address stored in the current settings object, read at each press, while
    // the banner below opens MakerAddress.
    connect(new ui::MouseWatch(Lb_URL), &ui::MouseWatch::pressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton) win::OpenWebAddress(device_.Homepage_URL);
    });
    connect(PicURL, &ui::PictureButton::clicked, this, [] { win::OpenWebAddress(MakerAddress().toStdString()); });

    // Both OK parts only hide the box; nothing is destroyed here.
    connect(Img_OK, &ui::PictureButton::clicked, this, &QWidget::hide);
    connect(new ui::MouseWatch(Lb_OK), &ui::MouseWatch::clicked, this, &QWidget::hide);

    // Installed after the click watches: a drag swallows its release, so it never counts as a click.
    auto* drag = new ui::WindowDrag(this);
    for (QWidget* handle : Parts{this, Lb_App_Title, Lb_copylight, Lb_OK, Img_OK}) drag->watch(handle);

    // Img_OK was built with an empty face and gets its picture only now.
    Img_OK->setFace(ui::LoadResPicture(201));
    setWindowTitle(QString::fromStdString(device.Application_title));
    // The title label copies the window title, so both show the same settings text.
    Lb_App_Title->setText(windowTitle());
    Lb_copylight->setText(QString::fromStdString(device.Copy_light));
}

// The static local is built once, on the first call, from a freshly constructed settings object;
// every later call returns that same string, whatever the current settings hold.
QString FormVersion::MakerAddress() {
    // The address the settings object holds by default: a fresh object has it.
    static const QString address = QString::fromStdString(ELM327_Info(std::string()).Homepage_URL);
    return address;
}
