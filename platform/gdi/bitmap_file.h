#pragma once
#include <QImage>
#include <string>

namespace gdi {

// Saves an image as a Windows bitmap file: 24 bits per pixel, uncompressed, rows bottom-up and
// padded with zeros to whole 32-bit words. The file is created new: an existing file of that path
// is never replaced. Answers the empty text on success, else the reason (nothing is left behind).
std::string SavePicture(const QImage& image, const std::string& path);

}  // namespace gdi
