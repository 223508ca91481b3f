/*
 * Draws each of the program's pictures with QPainter on a new image whenever it is asked for;
 * nothing is read from files or kept between calls. LoadResPicture maps a resource number to one
 * of the private drawing helpers. These share Blank for a premultiplied ARGB canvas and PixelFont
 * for text sized in pixels. BannerPicture builds its picture from the size and title it is given.
 */
#include "platform/ui/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ui {
namespace {

QImage Blank(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Filled first, because the pixels of a newly made QImage are uninitialised.
    image.fill(fill);
    return image;
}

// Pixel sizes keep the text in step with the fixed pixel sizes of the images, whatever the
// screen's resolution.
QFont PixelFont(int pixels, bool bold) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Two offset rounded outlines: a light one, one pixel right and two down, behind a grey one. No
// text is drawn here.
QImage AboutOkFace() {
    QImage image = Blank(109, 24, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(215, 215, 215), 1));
    // The half-pixel offsets put one-pixel strokes on pixel centres, so the antialiased lines stay
    // sharp.
    p.drawRoundedRect(QRectF(1.5, 2.5, 106, 21), 5, 5);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 106, 21), 5, 5);
    return image;
}

QImage HelpPicture() {
    QImage image = Blank(18, 17, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 70, 150), 1));
    p.setBrush(QColor(40, 110, 210));
    // A 16-pixel circle inside the 18 x 17 image, with the question mark centred in its 17 x 17
    // square.
    p.drawEllipse(QRectF(0.5, 0.5, 16, 16));
    p.setPen(Qt::white);
    p.setFont(PixelFont(13, true));
    p.drawText(QRect(0, 0, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

QImage FolderPicture() {
    QImage image = Blank(19, 16, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath folder;
    // The top edge steps down from y 3.5 to 5.5 between x 7.5 and 9.5, which forms the folder's
    // tab.
    folder.moveTo(1.5, 3.5);
    folder.lineTo(7.5, 3.5);
    folder.lineTo(9.5, 5.5);
    folder.lineTo(17.5, 5.5);
    folder.lineTo(17.5, 14.5);
    folder.lineTo(1.5, 14.5);
    folder.closeSubpath();
    p.setPen(QPen(QColor(170, 120, 20), 1));
    p.setBrush(QColor(250, 205, 90));
    p.drawPath(folder);
    p.setBrush(QColor(255, 225, 130));
    // A lighter front panel drawn over the lower part of the folder.
    p.drawRect(QRectF(1.5, 7.5, 16, 7));
    return image;
}

QImage DropStrip() {
    QImage image = Blank(180, 11, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 90, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // A downward triangle at the left with its tip at (5, 10); the text starts at x 13.
    p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(9, 3), QPointF(5, 10)}));
    p.setPen(ink);
    p.setFont(PixelFont(10, false));
    p.drawText(QRect(13, 0, 167, 11), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("フォルダをここへドロップ"));
    return image;
}

QImage ScopeButtonFace(const QString& first_line, const QString& second_line, bool dimmed) {
    // Light lines along the top and left edges and dark ones along the bottom and right make the
    // face look raised.
    QImage image = Blank(55, 37, QColor(64, 64, 64));
    QPainter p(&image);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, 0, 54, 0);
    p.drawLine(0, 0, 0, 36);
    p.setPen(QColor(24, 24, 24));
    p.drawLine(1, 36, 54, 36);
    p.drawLine(54, 1, 54, 36);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The dimmed face differs only in the grey of its text.
    p.setPen(dimmed ? QColor(110, 110, 110) : QColor(235, 235, 235));
    p.setFont(PixelFont(12, true));
    p.drawText(QRect(1, 3, 53, 15), Qt::AlignCenter, first_line);
    p.drawText(QRect(1, 18, 53, 15), Qt::AlignCenter, second_line);
    return image;
}

}  // namespace

QImage LoadResPicture(int id) {
    switch (id) {
        case 201: return AboutOkFace();
        case 202: return HelpPicture();
        case 203: return FolderPicture();
        case 204: return DropStrip();
        case 210: return ScopeButtonFace(QStringLiteral("Screen"), QStringLiteral("Copy"), false);
        case 211: return ScopeButtonFace(QStringLiteral("Screen"), QStringLiteral("Copy"), true);
        case 212: return ScopeButtonFace(QStringLiteral("Snap"), QStringLiteral("Shot"), false);
        case 213: return ScopeButtonFace(QStringLiteral("Snap"), QStringLiteral("Shot"), true);
        default: return QImage();
    }
}

QImage BannerPicture(QSize size, const QString& title) {
    // Not filled first, because the gradient covers every pixel.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient ground(0, 0, size.width(), 0);
    ground.setColorAt(0, QColor(20, 50, 100));
    ground.setColorAt(1, QColor(30, 120, 150));
    p.fillRect(image.rect(), ground);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::white);
    // The title is three quarters of the banner's height, e.g. 24 pixels for a 32-pixel banner.
    p.setFont(PixelFont(size.height() * 3 / 4, true));
    p.drawText(image.rect(), Qt::AlignCenter, title);
    return image;
}

}  // namespace ui
