/*
 * Paints a fixed image face over an optional back colour and forwards a MouseWatch's press and
 * click signals as its own.
 */
#include "platform/ui/picture_button.h"

#include <QPainter>

#include "platform/ui/color.h"
#include "platform/ui/mouse_watch.h"

namespace ui {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
    const auto* watch = new MouseWatch(this);
    connect(watch, &MouseWatch::pressed, this, &PictureButton::pressed);
    connect(watch, &MouseWatch::clicked, this, &PictureButton::clicked);
}

void PictureButton::setFace(const QImage& face) {
    face_ = face;
    update();
}

void PictureButton::setBackColor(std::uint32_t bgr) {
    back_ = ToQColor(bgr);
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Until setBackColor is called, the colour is invalid and nothing is filled beneath the face.
    if (back_.isValid()) painter.fillRect(rect(), back_);
    painter.drawImage(0, 0, face_);
}

}  // namespace ui
