#pragma once
#include <QImage>
#include <string>

#include "platform/os/status.h"

namespace gdi {

// Saves an image as a Windows bitmap file: 24 bits per pixel, uncompressed, rows bottom-up and
// padded with zeros to whole 32-bit words. The file is created new: an existing file of that path
// is never replaced. A failed save leaves nothing behind.
os::Status SavePicture(const QImage& image, const std::string& path);

}  // namespace gdi
