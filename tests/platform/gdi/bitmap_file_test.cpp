#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/bitmap_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class BitmapFile : public testing::Test {
protected:
    const testsupport::TempFolder temp{"bitmap_file"};
    const std::string folder = temp.Path();
};

// A 5 x 3 image, every pixel its own colour: rows of 15 bytes are padded to 16.
QImage Sample() {
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(40 * x, 80 * y, 7 + x + y));
    return image;
}

TEST_F(BitmapFile, TwentyFourBitBottomUpRowsWithZeroPadding) {
    const std::string path = folder + "/a.bmp";
    const os::Status saved = gdi::SavePicture(Sample(), path);
    ASSERT_TRUE(saved.ok()) << saved.reason();
    const std::string bytes = testsupport::ReadFile(path);
    ASSERT_EQ(bytes.size(), 54u + 3 * 16);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    // The first stored row is the bottom one: pixel (0, 2) in blue, green, red, then one zero byte.
    EXPECT_EQ(bytes.substr(54, 3), std::string({9, static_cast<char>(160), 0}));
    EXPECT_EQ(bytes[54 + 15], 0);
    // Qt's own reader gives the image back.
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32), Sample());
}

TEST_F(BitmapFile, NeverReplacesAFileAndLeavesNothingOnFailure) {
    const std::string path = folder + "/taken.bmp";
    std::ofstream(path) << "earlier";
    EXPECT_FALSE(gdi::SavePicture(Sample(), path).ok());
    EXPECT_EQ(testsupport::ReadFile(path), "earlier");

    EXPECT_FALSE(gdi::SavePicture(Sample(), folder + "/missing/b.bmp").ok());
    EXPECT_FALSE(gdi::SavePicture(Sample(), "").ok());
    EXPECT_FALSE(gdi::SavePicture(QImage(), folder + "/c.bmp").ok());
    EXPECT_FALSE(fs::exists(folder + "/c.bmp"));
}

}  // namespace
