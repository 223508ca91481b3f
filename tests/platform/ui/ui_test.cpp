/*
 * Tests the helpers that give Qt widgets the behaviour of the classic controls the forms use:
 * colours held as blue-green-red integers, positions and sizes in twips at 15 a pixel, centring,
 * fonts and style, check values, locked boxes and plain tooltips, picture buttons, outline shapes,
 * window dragging, timers, stored pictures, length limits and caption fitting. Each test builds
 * its own widgets, drives them with QTest or with the mouse helpers SendMouse and SendMove, and
 * reads back geometry, palettes, signal counts or grabbed pixels. No test depends on another.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextDocument>

#include "platform/ui/caption_fit.h"
#include "platform/ui/color.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/look.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "platform/ui/shape.h"
#include "platform/ui/timer.h"
#include "platform/ui/window_drag.h"
#include "tests/support/mouse.h"
#include "tests/support/text_clearance.h"

namespace {

using Ui = ::testing::Test;

using testsupport::SendMouse;
using testsupport::SendMove;

TEST_F(Ui, ColoursAreBlueGreenRed) {
    struct Case {
        std::uint32_t bgr;
        int r, g, b;
    };
    // The low byte is red, the next green and the third blue, so 0x00123456 is red 0x56, green
    // 0x34, blue 0x12. The top byte is ignored: 0xFF0000FF is plain red, and ToBgr gives it back
    // with that byte cleared.
    const Case cases[] = {
        {0x0000FFFF, 255, 255, 0}, {0x00FF0000, 0, 0, 255},  {0x00123456, 0x56, 0x34, 0x12},
        {0xFF0000FF, 255, 0, 0},   {0x00404040, 64, 64, 64}, {0x80C0FFFF, 255, 255, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bgr);
        const QColor color = ui::ToQColor(c.bgr);
        EXPECT_EQ(color.red(), c.r);
        EXPECT_EQ(color.green(), c.g);
        EXPECT_EQ(color.blue(), c.b);
        EXPECT_EQ(ui::ToBgr(color), c.bgr & 0x00FFFFFFu);
    }
    // Hue 240 at full saturation and value is pure blue, which is 0x00FF0000.
    EXPECT_EQ(ui::ToBgr(QColor::fromHsv(240, 255, 255)), 0x00FF0000u);
}

TEST_F(Ui, TwipsBecomePixels) {
    // 15 twips make a pixel, rounded to the nearest: 7 / 15 ≈ 0.47 gives 0, 8 / 15 ≈ 0.53 gives 1,
    // 23 / 15 ≈ 1.53 gives 2, and negatives round the same way, −285 giving −19.
    const std::pair<int, int> cases[] = {{15, 1}, {4680, 312}, {3195, 213}, {-15, -1}, {-285, -19},
                                         {0, 0},  {7, 0},      {8, 1},      {22, 1},   {23, 2}};
    for (const auto& [twips, pixels] : cases) EXPECT_EQ(ui::TwipsToPixels(twips), pixels) << twips;
    QWidget window;
    auto* control = new QWidget(&window);
    // Left, top, width and height of 1500, 1680, 1665 and 300 twips become 100, 112, 111 and 20
    // pixels.
    ui::PlaceTwips(control, 1500, 1680, 1665, 300);
    EXPECT_EQ(control->geometry(), QRect(100, 112, 111, 20));
    // A fixed border pins both the minimum and the maximum to the client size: 6510 × 4590 twips
    // is 434 × 306 pixels.
    ui::SetClientSizeTwips(&window, 6510, 4590, ui::Border::Fixed);
    EXPECT_EQ(window.minimumSize(), QSize(434, 306));
    EXPECT_EQ(window.maximumSize(), QSize(434, 306));
    QWidget sizable;
    // A sizable border sets the size, 446 × 359, but leaves the maximum unbounded.
    ui::SetClientSizeTwips(&sizable, 6690, 5385, ui::Border::Sizable);
    EXPECT_EQ(sizable.size(), QSize(446, 359));
    EXPECT_EQ(sizable.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(Ui, CentresOnOwnerOrScreen) {
    QWidget owner;
    owner.setGeometry(100, 80, 400, 300);
    owner.show();
    QWidget window;
    window.resize(200, 100);
    ui::CenterOn(&window, &owner);
    EXPECT_EQ(window.frameGeometry().center(), owner.frameGeometry().center());
    owner.hide();
    // With no owner, the window centres on the primary screen's available area, to within one
    // pixel.
    ui::CenterOn(&window, nullptr);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(), 1);

    owner.show();
    QWidget later;
    later.resize(100, 50);
    // Centring happens on the first show only. After the program moves the hidden window, showing
    // it again keeps (7, 9).
    ui::CenterWhenFirstShown(&later, &owner);
    later.show();
    EXPECT_EQ(later.frameGeometry().center(), owner.frameGeometry().center());
    later.hide();
    later.move(7, 9);
    later.show();
    EXPECT_EQ(later.pos(), QPoint(7, 9));
}

TEST_F(Ui, LookSubstitutesJapaneseFontsAndUsesFusion) {
    // The two Japanese family names resolve to the installed IPA families. The application uses
    // the Fusion style and a 9-point proportional font.
    EXPECT_EQ(QFontInfo(QFont(ui::kProportionalGothic)).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(QFont(ui::kFixedGothic)).family(), "IPAGothic");
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(QApplication::font().family(), ui::kProportionalGothic);
    EXPECT_EQ(QApplication::font().pointSize(), 9);
}

TEST_F(Ui, ColoursHoldWhileDisabled) {
    QWidget window;
    auto* label = new QLabel("x", &window);
    auto* edit = new QLineEdit(&window);
    ui::SetBackColor(label, 0x00808080);
    ui::SetForeColor(edit, 0x0000FFFF);
    // Disabling the window must not grey the colours. The grey back colour 0x00808080 and the
    // yellow text 0x0000FFFF must hold in the Active, Inactive and Disabled groups alike.
    window.setEnabled(false);
    // Without autoFillBackground the label would not paint its back colour at all.
    EXPECT_TRUE(label->autoFillBackground());
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(label->palette().color(group, label->backgroundRole()), QColor(128, 128, 128));
        EXPECT_EQ(edit->palette().color(group, QPalette::Text), QColor(255, 255, 0));
    }
}

TEST_F(Ui, CheckBoxValues) {
    QCheckBox box;
    box.setTristate(true);
    // Only 1 checks the box. 0, 2 and −1 leave it unchecked, and CheckValue reads 0 for them.
    // Setting any value also turns tristate off.
    const std::pair<int, Qt::CheckState> cases[] = {
        {1, Qt::Checked}, {0, Qt::Unchecked}, {2, Qt::Unchecked}, {-1, Qt::Unchecked}};
    for (const auto& [value, state] : cases) {
        ui::SetCheckValue(&box, value);
        EXPECT_EQ(box.checkState(), state) << value;
        EXPECT_EQ(ui::CheckValue(&box), value == 1 ? 1 : 0) << value;
        EXPECT_FALSE(box.isTristate());
    }
}

TEST_F(Ui, LockedTextBoxesAndPlainToolTips) {
    QLineEdit line;
    QPlainTextEdit text;
    ui::SetLocked(&line, true);
    ui::SetLocked(&text, true);
    EXPECT_TRUE(line.isReadOnly());
    EXPECT_TRUE(text.isReadOnly());
    ui::SetLocked(&line, false);
    EXPECT_FALSE(line.isReadOnly());

    // The second tip is one that Qt would take for rich text. The tooltip is rendered the way Qt
    // decides, and the visible result must equal the tip as given, so both tips must show
    // literally.
    for (const QString& tip : {QStringLiteral("【通信モード】　通信速度"), QStringLiteral("<b>bold</b> & co")}) {
        ui::SetToolTip(&line, tip);
        QTextDocument shown;
        if (Qt::mightBeRichText(line.toolTip())) {
            shown.setHtml(line.toolTip());
        } else {
            shown.setPlainText(line.toolTip());
        }
        EXPECT_EQ(shown.toPlainText(), tip);
    }
}

TEST_F(Ui, PictureButtonClicksLikeTheClassicControl) {
    QWidget window;
    auto* button = new ui::PictureButton(&window);
    button->setGeometry(0, 0, 50, 20);
    QSignalSpy clicks(button, &ui::PictureButton::clicked);
    QSignalSpy presses(button, &ui::PictureButton::pressed);
    const QPoint inside(10, 10), outside(80, 10);

    // A left press and release inside gives one click. A release outside gives none, and so does
    // the right button, though pressed fires for every press and carries the button.
    SendMouse(button, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 1);

    SendMouse(button, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    SendMouse(button, QEvent::MouseButtonPress, inside, Qt::RightButton, Qt::RightButton);
    SendMouse(button, QEvent::MouseButtonRelease, inside, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(presses.count(), 3);
    EXPECT_EQ(presses.at(2).at(0).value<Qt::MouseButton>(), Qt::RightButton);

    // Once disabled, the button emits neither clicked nor pressed.
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(presses.count(), 3);
}

TEST_F(Ui, PictureButtonFaceIsNeverGreyed) {
    // The face is red with one green pixel at (5, 5). The button is four pixels wider and two
    // taller than the face, so its back colour 0x00FF0000, blue, shows at (42, 13), beyond the
    // face.
    QImage face(40, 12, QImage::Format_RGB32);
    face.fill(QColor(200, 30, 30));
    face.setPixelColor(5, 5, QColor(10, 250, 10));
    QWidget window;
    auto* button = new ui::PictureButton(&window);
    button->setGeometry(0, 0, 44, 14);
    button->setBackColor(0x00FF0000);
    button->setFace(face);
    window.resize(60, 30);
    window.show();
    // Disabling both the button and its window must leave the face's colours unchanged.
    button->setEnabled(false);
    window.setEnabled(false);
    const QImage shown = button->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(200, 30, 30));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(10, 250, 10));
    EXPECT_EQ(shown.pixelColor(42, 13), QColor(0, 0, 255));
}

TEST_F(Ui, RectangleShapeOutlinesItsBounds) {
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    auto* shape = new ui::RectangleShape(0x00C0C0C0, &window);
    // The 30 × 20 shape at (4, 4) covers columns 4 to 33 and rows 4 to 23. Its edges are drawn in
    // grey 0x00C0C0C0, its inside stays the window's white, and (34, 24) lies outside it.
    shape->setGeometry(4, 4, 30, 20);
    window.resize(40, 30);
    window.show();
    const QImage shown = window.grab().toImage();
    const QColor grey(192, 192, 192);
    for (const QPoint p : {QPoint(4, 4), QPoint(33, 4), QPoint(4, 23), QPoint(33, 23), QPoint(20, 4)})
        EXPECT_EQ(shown.pixelColor(p), grey) << p.x() << "," << p.y();
    EXPECT_EQ(shown.pixelColor(20, 12), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(34, 24), QColor(Qt::white));
    // Mouse events pass through the shape to whatever lies under it.
    EXPECT_TRUE(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(Ui, WindowFollowsALeftDragOnly) {
    QWidget window;
    auto* handle = new QLabel("drag", &window);
    auto* other = new QLabel("link", &window);
    other->move(0, 30);
    auto* drag = new ui::WindowDrag(&window);
    drag->watch(handle);
    window.setGeometry(200, 200, 100, 60);
    window.show();
    const QPoint start = window.pos();
    const QPoint grip = handle->mapToGlobal(QPoint(5, 5));

    // Only the left button on its own drags the window. The right button, left with right, and no
    // button all leave it where it was.
    const Qt::MouseButtons refused[] = {Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoButton};
    for (const Qt::MouseButtons buttons : refused) {
        SendMove(handle, grip, buttons);
        SendMove(handle, grip + QPoint(30, 20), buttons);
        EXPECT_EQ(window.pos(), start);
    }
    // Moves over a widget that is not watched do nothing, even with the left button held.
    SendMove(other, grip, Qt::LeftButton);
    SendMove(other, grip + QPoint(30, 20), Qt::LeftButton);
    EXPECT_EQ(window.pos(), start);

    // The window follows the offset from the first grip, not the sum of the moves: after +30, +20
    // and then +50, −10 it stands at start + (50, −10).
    SendMove(handle, grip, Qt::LeftButton);
    SendMove(handle, grip + QPoint(30, 20), Qt::LeftButton);
    SendMove(handle, grip + QPoint(50, -10), Qt::LeftButton);
    EXPECT_EQ(window.pos(), start + QPoint(50, -10));

    // A new drag starts where the mouse is, not at the old grip.
    SendMouse(handle, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    const QPoint moved = window.pos();
    const QPoint grip2 = handle->mapToGlobal(QPoint(5, 5));
    // After the release, a new press and its first move only set the grip, so the window stays.
    // The next move shifts it by −7, 3.
    SendMouse(handle, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    SendMove(handle, grip2, Qt::LeftButton);
    EXPECT_EQ(window.pos(), moved);
    SendMove(handle, grip2 + QPoint(-7, 3), Qt::LeftButton);
    EXPECT_EQ(window.pos(), moved + QPoint(-7, 3));
}

TEST_F(Ui, DragIsNoClick) {
    QWidget window;
    auto* handle = new ui::PictureButton(&window);
    handle->setGeometry(0, 0, 40, 20);
    (new ui::WindowDrag(&window))->watch(handle);
    window.show();
    QSignalSpy clicks(handle, &ui::PictureButton::clicked);
    const QPoint inside(5, 5);

    // A press, a move of 9, 9 and a release inside give no click, because the press became a drag.
    // A press and a release with no move between them still click.
    SendMouse(handle, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMove(handle, handle->mapToGlobal(inside), Qt::LeftButton);
    SendMove(handle, handle->mapToGlobal(inside) + QPoint(9, 9), Qt::LeftButton);
    SendMouse(handle, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 0);

    SendMouse(handle, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(handle, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(Ui, TimerTicksWhileEnabledAndRestartsOnEnable) {
    // An interval of 40 ms; a new VbTimer starts disabled, so nothing ticks within 120 ms.
    ui::VbTimer timer(40);
    QSignalSpy ticks(&timer, &ui::VbTimer::timeout);
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_FALSE(ticks.wait(120));

    // Enabling an enabled timer restarts its interval. The second setEnabled(true), 25 ms after
    // the first, pushes the next tick to at least 39 ms later, not 40 − 25 = 15 ms.
    timer.setEnabled(true);
    QTest::qWait(25);
    QElapsedTimer since_restart;
    timer.setEnabled(true);
    since_restart.start();
    ASSERT_TRUE(ticks.wait(2000));
    EXPECT_GE(since_restart.elapsed(), 39);

    // Disabling the timer from inside its own timeout handler stops any further ticks.
    QObject::connect(&timer, &ui::VbTimer::timeout, [&] { timer.setEnabled(false); });
    ASSERT_TRUE(ticks.wait(2000));
    const qsizetype after_stop = ticks.count();
    QTest::qWait(120);
    EXPECT_EQ(ticks.count(), after_stop);
    EXPECT_FALSE(timer.isEnabled());

    // An interval of 0 never ticks, even when the timer is enabled.
    ui::VbTimer zero(0);
    QSignalSpy zero_ticks(&zero, &ui::VbTimer::timeout);
    zero.setEnabled(true);
    EXPECT_FALSE(zero_ticks.wait(80));
}

TEST_F(Ui, PicturesHaveTheirControlsSizes) {
    // Each picture id has its control's size. A picture must differ from a zero-filled image and
    // from one filled with its own first pixel, so it cannot be empty or a single colour.
    const std::pair<int, QSize> cases[] = {{201, {109, 24}}, {202, {18, 17}}, {203, {19, 16}}, {204, {180, 11}},
                                           {210, {55, 37}},  {211, {55, 37}}, {212, {55, 37}}, {213, {55, 37}}};
    for (const auto& [id, size] : cases) {
        const QImage picture = ui::LoadResPicture(id);
        EXPECT_EQ(picture.size(), size) << id;
        EXPECT_NE(picture, QImage(picture.size(), picture.format())) << id;
        QImage flat = picture;
        flat.fill(picture.pixel(0, 0));
        EXPECT_NE(picture, flat) << id << " has nothing drawn on it";
    }
    // Ids outside the known set give a null image.
    for (const int id : {0, 101, 200, 205, 209, 214, 301}) EXPECT_TRUE(ui::LoadResPicture(id).isNull()) << id;

    // The plain and dimmed versions of each picture differ, and the two pictures differ from each
    // other.
    const QImage copy = ui::LoadResPicture(210), copy_dimmed = ui::LoadResPicture(211);
    const QImage snap = ui::LoadResPicture(212), snap_dimmed = ui::LoadResPicture(213);
    EXPECT_NE(copy, copy_dimmed);
    EXPECT_NE(snap, snap_dimmed);
    EXPECT_NE(copy, snap);
    EXPECT_EQ(copy.pixelColor(3, 34), QColor(64, 64, 64));
    // The banner is made at exactly the size asked for.
    EXPECT_EQ(ui::BannerPicture(QSize(111, 20), "Brivane").size(), QSize(111, 20));
}

TEST_F(Ui, MaxLengthLimitsTypingOnly) {
    QLineEdit box;
    // Typing stops at five characters, so abcdefg leaves abcde.
    ui::SetMaxLength(&box, 5);
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("abcdefg"));
    EXPECT_EQ(box.text(), QStringLiteral("abcde"));

    // Characters count, not UTF-16 units: an emoji is one of five.
    box.clear();
    // insert is held to the limit as well: ab, the emoji and cd make five characters, so the x is
    // dropped.
    for (const char* piece : {"ab", "\U0001F600", "cd", "x"}) box.insert(QString::fromUtf8(piece));
    EXPECT_EQ(box.text(), QString::fromUtf8("ab\U0001F600cd"));

    // A longer text from the program stays whole; typing may shorten it but not lengthen it.
    box.setText(QStringLiteral("1234567"));
    EXPECT_EQ(box.text(), QStringLiteral("1234567"));
    box.end(false);
    // A program text longer than the limit may be shortened by typing; Backspace leaves 123456.
    // Typing 8 is refused because 123456 is still over five.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
    QTest::keyClicks(&box, QStringLiteral("8"));
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
}

// A caption label in a window of 200 × 40 pixels with a text box and, on its row, another text
// label from x 10: the caption keeps its box when its text fits there
// with a blank pixel between its ink and the box, else it moves by the fewest pixels that leave one
// and keep its box off the text box (over the other label, not past the window's edge), in a
// smaller size where its own does not clear the box, else its text ends in "…" where not even the
// smallest legible size holds it.
TEST_F(Ui, CaptionsFitAmongTheirNeighbours) {
    struct Case {
        const char* what;
        QRect box;
        QRect designed;
        QString text;
        QPoint moved;  // the direction it moves in, if it does
        bool shrunk;
        bool ended;
    };
    QWidget probe;
    const QString word = QStringLiteral("コメント");
    const QString longer = QStringLiteral("コメントコメントコメン");
    // The word's width in the default font, so each designed box is exactly as wide as its text.
    const int width = probe.fontMetrics().horizontalAdvance(word);
    // "fits" ends well before the box at x 100. "moves left" ends right against the box, with no
    // blank pixel. "moves up" reaches row 23, into the box, which starts at row 20. "moves right"
    // starts at x 30, on the box's last column. "shrinks" needs a smaller size as well as a move.
    // "no room" ends in "…".
    const Case cases[] = {
        {"fits", {100, 0, 80, 40}, {40, 10, width, 14}, word, {}, false, false},
        {"moves left", {100, 0, 80, 40}, {100 - width, 10, width, 14}, word, {-1, 0}, false, false},
        {"moves up", {100, 20, 80, 20}, {90, 10, width, 14}, word, {0, -1}, false, false},
        {"moves right", {0, 0, 31, 40}, {30, 10, width, 14}, word, {1, 0}, false, false},
        {"shrinks", {100, 0, 80, 40}, {10, 10, 80, 14}, longer, {-1, 0}, true, false},
        {"no room", {60, 0, 140, 40}, {10, 10, 48, 14}, longer, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(200, 40);
        auto* box = new QLineEdit(&window);
        box->setGeometry(c.box);
        (new QLabel(QStringLiteral("note"), &window))->setGeometry(10, 10, 80, 14);
        auto* caption = new QLabel(c.text, &window);
        caption->setGeometry(c.designed);
        window.show();
        // The caption's ink, grown by one pixel on every side, must not touch the box, which
        // leaves a blank pixel between them.
        const auto clear = [&] { return !testsupport::InkOf(*caption).adjusted(-1, -1, 1, 1).intersects(c.box); };

        ui::FitCaption(caption);

        const QPoint moved = caption->pos() - c.designed.topLeft();
        // A cross product of zero keeps the move on the case's direction. A dot product of at
        // least 1 makes it at least one pixel forward whenever a direction is given.
        EXPECT_EQ(moved.x() * c.moved.y(), moved.y() * c.moved.x()) << "along its direction";
        EXPECT_GE(moved.x() * c.moved.x() + moved.y() * c.moved.y(), c.moved.isNull() ? 0 : 1);
        EXPECT_TRUE(clear());
        EXPECT_FALSE(caption->geometry().intersects(c.box)) << "its background off the box";
        if (!c.moved.isNull()) {
            // Stepping back one pixel must lose either the blank pixel or the clearance of the
            // background, which shows the move was the smallest that works.
            caption->move(caption->pos() - c.moved);
            EXPECT_FALSE(clear() && !caption->geometry().intersects(c.box)) << "no pixel less";
        }
        // The font is smaller than the default exactly when the caption shrank or ended.
        EXPECT_EQ(QFontInfo(caption->font()).pixelSize() < QFontInfo(probe.font()).pixelSize(), c.shrunk || c.ended);
        EXPECT_EQ(caption->text().endsWith(QStringLiteral("…")), c.ended);
        // The tooltip holds the full text only when the shown text ends in "…", and the shown text
        // minus "…" must be a prefix of it.
        EXPECT_EQ(caption->toolTip(), c.ended ? c.text : QString());
        EXPECT_TRUE(c.text.startsWith(caption->text().chopped(c.ended ? 1 : 0)));
    }
}

}  // namespace
