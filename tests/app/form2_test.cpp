/*
 * Tests of Form2, a black frameless strip holding a light green track with a dark cover as its
 * child, and of the four button faces. The first two tests check Form2's twips geometry and
 * colours and how SetProgress moves the cover; the last samples each face's border pixels and
 * counts its word-coloured pixels.
 */
#include "app/form2.h"

#include <gtest/gtest.h>

#include "app/button_faces.h"
#include "platform/ui/geometry.h"

namespace {

// Reads the palette colour for the widget's background role, not rendered pixels.
QColor Background(const QWidget* w) { return w->palette().color(w->backgroundRole()); }

TEST(Form2, IsABlackBorderlessStripWithAGreenTrackAndItsCover) {
    app::Form2 form("Brivane");
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.size(), ui::TwipsSize(3135, 1080));
    EXPECT_EQ(Background(&form), QColor(0, 0, 0));
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(210, 34));
    EXPECT_EQ(form.Pic_ProgressBar[0]->geometry(), ui::TwipsRect(660, 840, 1770, 150));
    EXPECT_EQ(Background(form.Pic_ProgressBar[0]), QColor(192, 255, 192));
    EXPECT_EQ(Background(form.Pic_ProgressBar[1]), QColor(0, 64, 64));
    EXPECT_EQ(form.Pic_ProgressBar[1]->parentWidget(), form.Pic_ProgressBar[0]);
    EXPECT_EQ(form.Lb_msg->geometry(), ui::TwipsRect(300, 525, 2595, 270));
}

// The cover's left edge is the track's width times the fraction, in whole twips, ties to even.
TEST(Form2, ProgressMovesTheCoversLeftEdge) {
    app::Form2 form("Brivane");
    struct Case {
        double fraction;
        int left_twips;
    };
    // For example, 0.30 × 1770 gives exactly 531, 0.75 × 1770 = 1327.5 rounds to the even 1328,
    // and 0.88 × 1770 = 1557.6 rounds to 1558.
    for (const Case c :
         {Case{0.0, 0}, Case{0.30, 531}, Case{0.5, 885}, Case{0.75, 1328}, Case{0.88, 1558}, Case{1.0, 1770}}) {
        SCOPED_TRACE(c.fraction);
        form.SetProgress(c.fraction);
        // Only x moves: the cover keeps the track's full 1770 × 150 size at y 0 within its parent
        // track.
        EXPECT_EQ(form.Pic_ProgressBar[1]->geometry(), ui::TwipsRect(c.left_twips, 0, 1770, 150));
    }
}

TEST(ButtonFaces, HaveTheirSizesEdgesAndWordColours) {
    struct Case {
        QImage face;
        int width;
        QColor word;
    };
    const Case cases[] = {
        {app::ConnectFace(true), 56, QColor(128, 255, 128)},
        {app::ConnectFace(false), 56, QColor(111, 111, 111)},
        {app::DisconnectFace(true), 57, QColor(128, 255, 128)},
        {app::DisconnectFace(false), 57, QColor(111, 111, 111)},
    };
    for (const Case& c : cases) {
        // With a height of 25, row 24 is the bottom edge and row 12 the middle: light on the top
        // and left edges, grey on the bottom and right, dark at (3,3).
        EXPECT_EQ(c.face.size(), QSize(c.width, 25));
        EXPECT_EQ(c.face.pixelColor(0, 12), QColor(255, 255, 255));
        EXPECT_EQ(c.face.pixelColor(20, 0), QColor(255, 255, 255));
        EXPECT_EQ(c.face.pixelColor(c.width - 1, 12), QColor(128, 128, 128));
        EXPECT_EQ(c.face.pixelColor(20, 24), QColor(128, 128, 128));
        EXPECT_EQ(c.face.pixelColor(3, 3), QColor(64, 64, 64));
        int word_pixels = 0;
        // Counts pixels inside the one-pixel border that match the word colour, which differs
        // between true and false faces.
        for (int y = 1; y < 24; ++y)
            for (int x = 1; x < c.width - 1; ++x) word_pixels += c.face.pixelColor(x, y) == c.word;
        EXPECT_GT(word_pixels, 20);
    }
}

}  // namespace
