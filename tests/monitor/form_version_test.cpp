/*
 * Checks the frameless version box: its fixed layout and texts taken from the device settings, and
 * its placement centred on its owner at first show. Its two links open addresses through the test
 * handler: the text link on a left press, using the current setting, and the banner on a left
 * release, using the maker address. The box can be dragged by its plain parts with the left button
 * alone, and the OK picture and label hide it on a left click.
 */
#include <QLabel>
#include <QTest>

#include "monitor/form_version.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "tests/monitor/window_test.h"
#include "tests/support/mouse.h"

namespace {

using testsupport::Press;
using testsupport::Release;
using testsupport::SendMove;

class FormVersionTest : public windowtest::WindowTest {
protected:
    void SetUp() override {
        // The owner gets a fixed place and is shown, so centring has a known target.
        owner.setGeometry(300, 200, 600, 400);
        owner.show();
    }

    QWidget owner;
    std::vector<std::string> opened;
    // The handler records each address instead of opening it, so the tests can see which address
    // was asked for, and when.
    testsupport::WebAddressHandler browser{[this](const std::string& address) { opened.push_back(address); }};
};

TEST_F(FormVersionTest, LoadBuildsTheDesignedBox) {
    FormVersion box(device, &owner);
    EXPECT_EQ(box.windowTitle(), QString::fromStdString(device.Application_title));
    EXPECT_EQ(box.Lb_App_Title->text(), box.windowTitle());
    EXPECT_EQ(box.Lb_copylight->text(), QString::fromStdString(device.Copy_light));
    EXPECT_EQ(box.size(), QSize(312, 213));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(box.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(Qt::white));
    windowtest::ExpectPlaces(box, {{"Shape1", {4, 4, 305, 206}},
                                   {"Lb_App_Title", {64, 40, 186, 19}},
                                   {"Lb_copylight", {40, 80, 239, 19}},
                                   {"PicURL", {100, 112, 111, 20}},
                                   {"Lb_URL", {86, 144, 134, 15}},
                                   {"Img_OK", {98, 174, 113, 26}},
                                   {"Lb_OK", {126, 179, 51, 14}}});
    EXPECT_EQ(box.Lb_OK->text(), "OK");
    // The link label may show a shortened form of the maker address, so only containment is
    // required.
    EXPECT_TRUE(FormVersion::MakerAddress().contains(box.Lb_URL->text()));
    for (const QLabel* label : {box.Lb_App_Title, box.Lb_copylight, box.Lb_URL, box.Lb_OK}) {
        EXPECT_FALSE(label->text().isEmpty());
        // Each label must fit its text in its width at its own font, so no caption is cut off.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString() << " cuts its text";
    }
    EXPECT_EQ(box.Img_OK->face(), ui::LoadResPicture(201));
    EXPECT_EQ(box.PicURL->face().size(), QSize(111, 20));
    for (const QLabel* label : {box.Lb_App_Title, box.Lb_copylight, box.Lb_OK})
        EXPECT_TRUE(label->alignment().testFlag(Qt::AlignHCenter)) << label->objectName().toStdString();
    EXPECT_EQ(box.Lb_URL->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(box.Lb_URL->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(FormVersionTest, LoadTakesItsTextsFromTheSettings) {
    device.Application_title = "Title T";
    device.Copy_light = "Copyright C";
    const FormVersion box(device, &owner);
    EXPECT_EQ(box.windowTitle(), "Title T");
    EXPECT_EQ(box.Lb_App_Title->text(), "Title T");
    EXPECT_EQ(box.Lb_copylight->text(), "Copyright C");
}

TEST_F(FormVersionTest, MakerAddressIsTheDefaultHomepage) {
    EXPECT_EQ(FormVersion::MakerAddress().toStdString(), ELM327_Info(std::string()).Homepage_URL);
    EXPECT_TRUE(FormVersion::MakerAddress().startsWith("https://"));
}

TEST_F(FormVersionTest, CentredOnItsOwnerWhenFirstShown) {
    FormVersion box(device, &owner);
    box.show();
    // At first show the box's frame centre matches the owner's frame centre.
    EXPECT_EQ(box.frameGeometry().center(), owner.frameGeometry().center());
    box.hide();
    box.move(10, 20);
    box.show();
    // After it is hidden and moved, showing it again keeps the new place; centring happens only
    // the first time.
    EXPECT_EQ(box.pos(), QPoint(10, 20));
}

TEST_F(FormVersionTest, LinkLabelOpensTheHomepageAtTheLeftPress) {
    FormVersion box(device, &owner);
    box.show();
    // The setting is changed after construction. The left press must open the new address, so the
    // link reads the setting when clicked.
    device.Homepage_URL = "https://changed.example.org/";
    Press(box.Lb_URL, Qt::RightButton);
    Release(box.Lb_URL, Qt::RightButton);
    Press(box.Lb_URL, Qt::MiddleButton);
    EXPECT_TRUE(opened.empty());
    Press(box.Lb_URL, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{"https://changed.example.org/"});
    Release(box.Lb_URL, Qt::LeftButton);
    // The release after the press opens nothing more.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(FormVersionTest, BannerOpensTheMakersAddressOnAClick) {
    FormVersion box(device, &owner);
    box.show();
    device.Homepage_URL = "https://changed.example.org/";
    QTest::mouseClick(box.PicURL, Qt::RightButton);
    EXPECT_TRUE(opened.empty());
    Press(box.PicURL, Qt::LeftButton);
    // The banner acts only on the left release, not the press. It opens MakerAddress, not the
    // changed setting.
    EXPECT_TRUE(opened.empty());
    Release(box.PicURL, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{FormVersion::MakerAddress().toStdString()});
}

TEST_F(FormVersionTest, LinksShowTheHandCursor) {
    FormVersion box(device, &owner);
    EXPECT_EQ(box.Lb_URL->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(box.PicURL->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(box.Lb_App_Title->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(FormVersionTest, DragsOnlyByItsPlainPartsWithTheLeftButtonAlone) {
    FormVersion box(device, &owner);
    box.show();
    // Moves the mouse from a grip point 3 pixels inside the part by a total of 40,10 with the
    // given buttons held, then releases the left button. It reports whether the box moved. A
    // partial move, such as 25,-15, counts as a failure, since a drag must follow the mouse to its
    // last point.
    const auto drags = [&](QWidget* part, Qt::MouseButtons buttons) {
        const QPoint before = box.pos();
        const QPoint grip = part->mapToGlobal(QPoint(3, 3));
        SendMove(part, grip, buttons);
        SendMove(part, grip + QPoint(25, -15), buttons);
        SendMove(part, grip + QPoint(40, 10), buttons);
        testsupport::SendMouse(part, QEvent::MouseButtonRelease, part->mapFromGlobal(grip + QPoint(40, 10)),
                               Qt::LeftButton, Qt::NoButton);
        const QPoint moved = box.pos() - before;
        if (moved != QPoint(0, 0) && moved != QPoint(40, 10))
            ADD_FAILURE() << "moved by " << moved.x() << "," << moved.y();
        return moved != QPoint(0, 0);
    };
    QWidget* const handles[] = {&box, box.Lb_App_Title, box.Lb_copylight, box.Lb_OK, box.Img_OK};
    for (QWidget* part : handles) {
        SCOPED_TRACE(part->objectName().toStdString());
        EXPECT_TRUE(drags(part, Qt::LeftButton));
        EXPECT_FALSE(drags(part, Qt::RightButton));
        // The right button, or left and right together, must not drag.
        EXPECT_FALSE(drags(part, Qt::LeftButton | Qt::RightButton));
    }
    for (QWidget* link : {static_cast<QWidget*>(box.Lb_URL), static_cast<QWidget*>(box.PicURL)}) {
        SCOPED_TRACE(link->objectName().toStdString());
        // The two links never start a drag.
        EXPECT_FALSE(drags(link, Qt::LeftButton));
    }
    EXPECT_TRUE(box.isVisible()) << "a drag by the OK parts is no click";
}

TEST_F(FormVersionTest, OkPictureAndLabelHideTheBox) {
    FormVersion box(device, &owner);
    for (QWidget* ok : {static_cast<QWidget*>(box.Img_OK), static_cast<QWidget*>(box.Lb_OK)}) {
        box.show();
        // A right click on the OK parts does nothing; only a left click hides the box.
        QTest::mouseClick(ok, Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_FALSE(box.isVisible()) << ok->objectName().toStdString();
    }
    // Hiding by OK opens no address.
    EXPECT_TRUE(opened.empty());
}

}  // namespace
