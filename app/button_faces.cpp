/*
 * Draws the connect and disconnect button faces as 25-pixel-high images. One painter fills the
 * ground, writes the word in bold, unantialiased 14-pixel text and adds the raised edges; the two
 * public functions differ only in word and width.
 */
#include "app/button_faces.h"

#include <QFont>
#include <QPainter>

#include "platform/ui/look.h"

namespace app {
namespace {

constexpr int kHeight = 25;

QImage ButtonFace(const QString& word, int width, bool enabled) {
    QImage face(width, kHeight, QImage::Format_RGB32);
    face.fill(QColor(64, 64, 64));
    QPainter painter(&face);
    QFont font(ui::kProportionalGothic);
    font.setPixelSize(14);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(enabled ? QColor(128, 255, 128) : QColor(111, 111, 111));
    // The word is centred within the area inside the one-pixel edge lines, which are drawn over
    // the ground afterwards.
    painter.drawText(QRect(1, 1, width - 2, kHeight - 2), Qt::AlignCenter, word);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(0, 0, width - 1, 0);
    painter.drawLine(0, 0, 0, kHeight - 1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(1, kHeight - 1, width - 1, kHeight - 1);
    painter.drawLine(width - 1, 1, width - 1, kHeight - 1);
    return face;
}

}  // namespace

QImage ConnectFace(bool enabled) { return ButtonFace("ON", 56, enabled); }

QImage DisconnectFace(bool enabled) { return ButtonFace("OFF", 57, enabled); }

}  // namespace app
