#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace ui {

// The program's pictures, drawn when asked for, by resource number:
//   201  face of the About box's OK button, 109 x 24 (the "OK" label lies on its middle)
//   202  help picture of the settings dialogs, 18 x 17
//   203  folder picture of the folder drop targets, 19 x 16
//   204  "drop a folder here" strip above the folder boxes, 180 x 11
//   210  screen-copy button face, 55 x 37, and 211 its dimmed face while it works
//   212  snapshot button face, 55 x 37, and 213 its dimmed face
// Any other number gives a null image.
QImage LoadResPicture(int id);

// A banner with a title for windows that show the product name as a picture.
QImage BannerPicture(QSize size, const QString& title);

}  // namespace ui
