/*
 * Encodes a QImage as an uncompressed 24-bit bitmap file in memory and writes it with
 * os::WriteFile in CreateNew mode. BitmapFileBytes converts the image to RGB32. It then emits the
 * 14-byte file header, the 40-byte BITMAPINFOHEADER and the pixel rows, the image's last row
 * first. A null image is refused before any bytes are built.
 */
#include "platform/gdi/bitmap_file.h"

#include <vector>

#include "platform/gdi/bitmap_info.h"
#include "platform/os/file_write.h"

namespace gdi {
namespace {

constexpr uint32_t kFileHeaderBytes = 14;

void PutLE(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> BitmapFileBytes(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // For a width of 5, the 15 colour bytes of a row are padded to DibRowBytes(5, 24) = 16.
    const int64_t row_bytes = DibRowBytes(image.width(), 24);
    const auto pixel_bytes = static_cast<uint64_t>(row_bytes * image.height());

    BITMAPINFOHEADER info;
    info.biWidth = image.width();
    info.biHeight = image.height();
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<uint32_t>(pixel_bytes);

    std::vector<uint8_t> out;
    out.reserve(kFileHeaderBytes + sizeof info + pixel_bytes);
    out.push_back('B');
    out.push_back('M');
    // The whole file size; a 5 x 3 image gives 14 + 40 + 16 * 3 = 102.
    PutLE(out, kFileHeaderBytes + sizeof info + pixel_bytes, 4);
    PutLE(out, 0, 4);  // reserved
    // Offset of the first pixel byte, always 54 here.
    PutLE(out, kFileHeaderBytes + sizeof info, 4);
    // The header record is copied as it lies in memory; its static_assert keeps it 40 bytes.
    const auto* header = reinterpret_cast<const uint8_t*>(&info);
    out.insert(out.end(), header, header + sizeof info);
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Bytes go blue, green, red, the order of a 24-bit bitmap pixel.
            out.push_back(static_cast<uint8_t>(qBlue(row[x])));
            out.push_back(static_cast<uint8_t>(qGreen(row[x])));
            out.push_back(static_cast<uint8_t>(qRed(row[x])));
        }
        // Zero padding up to row_bytes, one byte for a width of 5.
        out.resize(out.size() + static_cast<size_t>(row_bytes - 3 * int64_t{image.width()}), 0);
    }
    return out;
}

}  // namespace

os::Status SavePicture(const QImage& image, const std::string& path) {
    if (image.isNull()) return os::Status::Failure("no picture");
    const std::vector<uint8_t> bytes = BitmapFileBytes(image);
    return os::WriteFile(path, os::WriteMode::CreateNew,
                         {std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())});
}

}  // namespace gdi
