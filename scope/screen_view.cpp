/*
 * Paints a gdi::Picture on a Qt widget. Show keeps only a pointer and schedules a repaint, so the
 * picture must stay alive while the widget shows it.
 */
#include "scope/screen_view.h"

#include <QPainter>

#include "platform/gdi/picture.h"

namespace scope {

ScreenView::ScreenView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ScreenView::Show(const gdi::Picture& picture) {
    picture_ = &picture;
    update();
}

void ScreenView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget is opaque, so every area the image leaves uncovered is painted black here.
    painter.fillRect(rect(), Qt::black);
    if (picture_ != nullptr) painter.drawImage(0, 0, picture_->Image());
}

}  // namespace scope
