#pragma once
#include <QImage>

namespace win {

// Replaces the content of the system clipboard with an image.
void SetClipboardImage(const QImage& image);

}  // namespace win
