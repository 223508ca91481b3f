#pragma once
#include <QWidget>

class ELM327_Info;
class QLabel;
namespace ui {
class PictureButton;
class RectangleShape;
}  // namespace ui

// The About box: a borderless white window with the product title, the copyright text, a link
// to the maker's site and an OK picture. Constructing it is loading it; the OK picture or label
// only hides it. It can be dragged by its plain parts.
class FormVersion : public QWidget {
    Q_OBJECT
public:
    // device is the settings object of the current monitor window, owner that window: the box
    // is centred on it when first shown.
    FormVersion(const ELM327_Info& device, const QWidget* owner);

    ui::RectangleShape* Shape1;
    QLabel* Lb_App_Title;
    QLabel* Lb_copylight;
    ui::PictureButton* PicURL;
    QLabel* Lb_URL;
    ui::PictureButton* Img_OK;
    QLabel* Lb_OK;

    // The maker's web address that the banner opens and the link label shows.
    static QString MakerAddress();

private:
    const ELM327_Info& device_;
};
