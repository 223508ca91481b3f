/*
 * Paints a one-pixel outline in a colour given as BGR, and lets mouse events pass to the widgets
 * beneath it.
 */
#include "platform/ui/shape.h"

#include <QPainter>

#include "platform/ui/color.h"

namespace ui {

RectangleShape::RectangleShape(std::uint32_t border_bgr, QWidget* parent)
    : QWidget(parent), border_(ToQColor(border_bgr)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RectangleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(border_, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ui
