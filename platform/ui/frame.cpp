/*
 * Paints a group box in the classic etched style. The border rectangle starts half a text line
 * below the top, so its top edge runs through the caption's middle. Two rectangles one pixel
 * apart, dark then light, give the etched look. The caption's area is filled with the background
 * first, so the border does not show behind the text.
 */
#include "platform/ui/frame.h"

#include <QPainter>

namespace ui {
namespace {

// Where the caption starts, from the frame's left edge.
constexpr int kCaptionLeft = 6;

}  // namespace

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

QRect Frame::BorderRect() const { return rect().adjusted(0, fontMetrics().height() / 2, 0, 0); }

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect border = BorderRect();
    painter.setPen(palette().color(QPalette::Dark));
    // The dark rectangle stops two pixels short on the right and bottom, and the light one starts
    // one pixel in, so each edge shows one dark and one light line.
    painter.drawRect(border.adjusted(0, 0, -2, -2));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.adjusted(1, 1, -1, -1));
    if (title().isEmpty()) return;
    const QRect caption(kCaptionLeft, 0, fontMetrics().horizontalAdvance(title()), fontMetrics().height());
    painter.fillRect(caption, palette().brush(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, title());
}

}  // namespace ui
