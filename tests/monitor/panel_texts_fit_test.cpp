// Every number and text a channel panel shows stands whole inside its box, measured in the pixels
// the panel draws: the values and statistics of every length a number text has, the status texts
// and the device information of the three vendors' devices.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/number_field.h"
#include "common/number_text.h"
#include "monitor/channel_panel_design.h"
#include "monitor/channel_panels.h"
#include "monitor/panel_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/fitted_line_edit.h"
#include "platform/ui/legible_size.h"
#include "tests/monitor/panel_host.h"
#include "tests/support/changed_pixels.h"
#include "tests/support/character_marks.h"
#include "tests/support/seams.h"
#include "tests/support/shown_number.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_bus.h"

namespace {

const QColor kGrey(128, 128, 128);

// The pixels of a rectangle of a window that differ between two states of it: the ink of what
// `show` adds, in the window's coordinates.
QRect Ink(QWidget& window, const QRect& area, const std::function<void(bool)>& show) {
    show(false);
    const QImage blank = window.grab(area).toImage();
    show(true);
    return testsupport::ChangedPixels(blank, window.grab(area).toImage()).translated(area.topLeft());
}

// The size of a text's ink drawn whole at a pixel size of a font (the font itself at its own size).
QSize WholeInk(QFont font, const QString& text, int pixels, const QColor& colour) {
    if (QFontInfo(font).pixelSize() != pixels) font.setPixelSize(pixels);
    QImage blank(QFontMetrics(font).horizontalAdvance(text) + 200, 3 * pixels + 40, QImage::Format_RGB32);
    blank.fill(kGrey);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(100, 2 * pixels + 20), text);
    painter.end();
    return testsupport::ChangedPixels(blank, drawn).size();
}

// Number texts of every length from 1 to 22 characters (the longest the number texts write),
// positive and negative, plain and in the exponent form: each from a value whose text it is.
std::vector<std::string> NumberTexts() {
    const std::string digits = "987654321456789";
    std::vector<double> values;
    for (size_t n = 1; n <= digits.size(); ++n) {
        const std::string d = digits.substr(0, n);
        for (const std::string& text : {d, d.substr(0, 1) + "." + d.substr(1), "0." + d, "0.0000" + d,
                                        d.substr(0, 1) + "." + d.substr(1) + "E+300", d + "E-310"})
            values.push_back(*common::ParseDecimal(text));
    }
    std::map<size_t, std::vector<std::string>> by_length;
    for (const double value : values) {
        for (const double signed_value : {value, -value}) {
            const std::string text = common::NumberText(signed_value);
            auto& texts = by_length[text.size()];
            const auto kind = [](const std::string& t) { return t.find('E') != std::string::npos ? 2 : 0; };
            // One of each sign and form for every length.
            const bool seen = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
                return kind(t) == kind(text) && (t[0] == '-') == (text[0] == '-');
            });
            if (!seen) texts.push_back(text);
        }
    }
    std::vector<std::string> texts;
    for (const auto& [length, of_length] : by_length) texts.insert(texts.end(), of_length.begin(), of_length.end());
    return texts;
}

class PanelNumbers : public ::testing::TestWithParam<int> {};

// In one cell of each panel, the value, maximum, minimum and average all show a number of one
// length at a time: each number's ink stands inside its box, is the ink of the number it shows
// drawn whole (its minus sign included), reads back as the number or its rounding, and no two
// numbers' inks meet. The same for a value in the channel's own larger font.
TEST_P(PanelNumbers, EveryNumberStandsWholeInItsOwnBox) {
    const panel::Layout& layout = *panel::LayoutFor(GetParam());
    ChannelPanelDesign panel(layout);
    const int i = layout.channels - 1;
    const std::vector<ui::NumberLabel*> labels = {panel.Lb_View_ch[i], panel.Lb_View_ch_MAX[i], panel.Lb_View_ch_MIN[i],
                                                  panel.Lb_View_ch_Avg[i]};
    const QRect cell = panel.Lb_View_BackColor[i]->geometry();
    const QRect around = cell.adjusted(-8, -8, 8, 8) & panel.ClientArea()->rect();

    const auto check = [&](const std::string& number) {
        SCOPED_TRACE(number);
        for (ui::NumberLabel* label : labels) label->setText(QString::fromStdString(number));
        std::vector<QRect> inks;
        for (ui::NumberLabel* label : labels) {
            SCOPED_TRACE(label->objectName().toStdString());
            const QRect ink = Ink(*panel.ClientArea(), around, [&](bool shown) {
                for (ui::NumberLabel* other : labels) other->setVisible(other == label && shown);
            });
            const ui::FittedText drawn = label->Shown();
            EXPECT_TRUE(label->geometry().contains(ink)) << "inside its box";
            EXPECT_EQ(ink.size(),
                      WholeInk(label->font(), drawn.text, drawn.pixels, label->palette().color(QPalette::WindowText)))
                << drawn.text.toStdString() << " at " << drawn.pixels << " pixels";
            EXPECT_EQ(drawn.text.startsWith('-'), number[0] == '-');
            EXPECT_GE(drawn.pixels, ui::SmallestNumberPixels(label->font()));
            testsupport::ExpectReadsAs(drawn.text.toStdString(), number);
            for (size_t k = 0; k < inks.size(); ++k)
                EXPECT_FALSE(ink.intersects(inks[k])) << "over " << labels[k]->objectName().toStdString();
            inks.push_back(ink);
        }
        for (ui::NumberLabel* label : labels) label->setVisible(true);
    };
    const std::vector<std::string> numbers = NumberTexts();
    for (size_t length = 1; length <= 22; ++length)
        ASSERT_TRUE(std::any_of(numbers.begin(), numbers.end(), [&](const std::string& n) {
            return n.size() == length;
        })) << length;
    for (const std::string& number : numbers) check(number);
    panel.SetValueFontSize(i, 72);
    for (const char* number : {"5", "214748364.8", "-1.98765432145679E+300"}) check(number);
}

// The panels draw their numbers smoothed. At the smallest size their fitting allows (where the
// longest number shows in fewer digits) and at every size above it, every number character drawn
// by a number label keeps a mark of its own and none touches its neighbour.
TEST(PanelNumbersLegible, NeighbouringNumberCharactersNeverTouch) {
    const QString longest = QStringLiteral("-1.98765432145679E+300");
    ui::NumberLabel* smallest = nullptr;
    std::vector<std::unique_ptr<ChannelPanelDesign>> panels;
    for (const int channels : {4, 8, 15, 21, 30, 50}) {
        panels.push_back(std::make_unique<ChannelPanelDesign>(*panel::LayoutFor(channels)));
        const ChannelPanelDesign& panel = *panels.back();
        for (ui::NumberLabel* label :
             {panel.Lb_View_ch[0], panel.Lb_View_ch_MAX[0], panel.Lb_View_ch_MIN[0], panel.Lb_View_ch_Avg[0]}) {
            label->setText(longest);
            if (smallest == nullptr || label->Shown().pixels < smallest->Shown().pixels) smallest = label;
        }
    }
    ASSERT_FALSE(smallest->Shown().whole) << "shown in fewer digits: the smallest size";
    QWidget black;
    ui::SetBackColor(&black, 0);
    auto* label = new ui::NumberLabel(QString(), &black);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::SetForeColor(label, 0x00FFFFFF);
    int pixels = 0;
    const testsupport::DrawLine draw = [&](const QString& text) {
        label->setText(text);
        EXPECT_EQ(label->Shown().pixels, pixels) << "drawn whole in the label's font";
        return black.grab().toImage();
    };
    // Every size up to where glyphs get room to spare, then the panels' value fonts (16 to 36
    // points) and the largest the channel dialog takes (64 points).
    std::vector<int> sizes;
    for (int size = smallest->Shown().pixels; size <= 24; ++size) sizes.push_back(size);
    sizes.insert(sizes.end(), {27, 35, 48, 85});
    for (const int size : sizes) {
        pixels = size;
        SCOPED_TRACE(std::to_string(pixels) + " pixels");
        black.setGeometry(0, 0, 16 * pixels + 40, 2 * pixels + 20);
        label->setGeometry(10, 10, 16 * pixels + 20, 2 * pixels);
        label->setFont(ui::AtPixels(smallest->font(), pixels));
        testsupport::ExpectAllDistinct(draw, testsupport::kNumberCharacters);
        for (const QString& number : testsupport::kReportedNumbers) testsupport::ExpectCharactersApart(draw, number);
        for (const QString& line : testsupport::NumberLines()) testsupport::ExpectCharactersApart(draw, line);
    }
}

INSTANTIATE_TEST_SUITE_P(SixPanels, PanelNumbers, ::testing::Values(4, 8, 15, 21, 30, 50),
                         [](const ::testing::TestParamInfo<int>& test) { return std::to_string(test.param) + "ch"; });

// The reported cases: shown whole where the panel holds them, else in fewer digits, never cut.
TEST(PanelNumbersReported, LongValuesShowWholeOrRounded) {
    ChannelPanelDesign panel21(*panel::LayoutFor(21));
    panel21.Lb_View_ch[0]->setText(QStringLiteral("214748364.8"));
    EXPECT_EQ(panel21.Lb_View_ch[0]->Shown().text, QStringLiteral("214748364.8"));
    EXPECT_LT(panel21.Lb_View_ch[0]->Shown().pixels, 27) << "smaller than the panel's 20-point font";

    ChannelPanelDesign panel50(*panel::LayoutFor(50));
    panel50.Lb_View_ch[0]->setText(QStringLiteral("-1998765428"));
    EXPECT_EQ(panel50.Lb_View_ch[0]->Shown().text, QStringLiteral("-1998765428"));
    // The average and minimum of the 50-channel panel keep to their own boxes, 60 pixels wide.
    panel50.Lb_View_ch_Avg[0]->setText(QStringLiteral("-1.98765432145679E+300"));
    EXPECT_EQ(panel50.Lb_View_ch_Avg[0]->Shown().pixels, ui::SmallestNumberPixels(panel50.Lb_View_ch_Avg[0]->font()));
    EXPECT_TRUE(panel50.Lb_View_ch_Avg[0]->Shown().text.startsWith(QStringLiteral("-1.98")));
    EXPECT_TRUE(panel50.Lb_View_ch_Avg[0]->Shown().text.endsWith(QStringLiteral("E+300")));
}

// The status and device-information boxes of the six panels, each with the device information of
// the three vendors' devices on a bus of the test's own (the shipped ones, and the longest texts
// each vendor's fields give) and with every status text.
class PanelTexts : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(program / "desktop");
        folders.PointAt(program.string(), (program / "desktop").string(), BRIVANE_BIN_DIR "/drivers");
        bus.Describe(
            "[canusb]\nserial = SER00001\nversion = HW 1.0 SW 1.3\n"
            "[canusb]\nserial = SER00002\nversion = " +
            std::string(63, 'W') +
            "\n"
            "[interface]\nport = 1\ndevice_id = 0x12F3\nsubsystem_id = 0x2094\nrevision_id = 1\n"
            "channel_number = 1\nphysical_layer = 1\n"
            "[interface]\nport = 2\ndevice_id = 0x12F6\nsubsystem_id = 0x2094\nrevision_id = 0x80000000\n"
            "channel_number = 0x80000000\nphysical_layer = 1\n"
            "[kvaser]\nchannel = 0\nserial = 12345\nfirmware = 3.1.537\nean = 73-30130-00683-2\n"
            "[kvaser]\nchannel = 1\nserial = 0x80000000\nfirmware = 0xFFFFFFFF80000000\n"
            "ean = 0xFFFFFFFFFFFFFFFF\n");
        host = std::make_unique<paneltest::PanelHost>(program.string());
        host->SearchDevices();
    }

    // The box shows its text as given: whole inside its face (its ink that of the whole text in
    // the size shown), or where not even the smallest legible size holds it, a beginning and "…"
    // with the whole text as its tooltip.
    static void ExpectShownWhole(QWidget& window, ui::FittedLineEdit& box, const QString& text) {
        SCOPED_TRACE(text.toStdString());
        const QString tip = box.toolTip();
        const QRect ink = Ink(window, box.geometry(), [&](bool shown) { box.setText(shown ? text : QString()); });
        const ui::FittedText& drawn = box.Shown();
        EXPECT_EQ(box.text(), text);
        EXPECT_TRUE(box.geometry().contains(ink));
        EXPECT_EQ(ink.size(), WholeInk(box.font(), drawn.text, drawn.pixels, Qt::white)) << drawn.text.toStdString();
        EXPECT_GE(drawn.pixels, ui::SmallestTextPixels(box.font()));
        if (drawn.whole) {
            EXPECT_EQ(drawn.text, text);
        } else {
            EXPECT_EQ(drawn.pixels, ui::SmallestTextPixels(box.font()));
            ASSERT_TRUE(drawn.text.endsWith(QStringLiteral("…")));
            EXPECT_TRUE(text.startsWith(drawn.text.chopped(1)));
            EXPECT_EQ(box.toolTip(), text);
        }
        box.setText(QString());
        EXPECT_EQ(box.toolTip(), tip) << "a text shown whole leaves the box its own tooltip";
    }

    const testsupport::TempFolder own_folder{"panel_texts"};
    const std::filesystem::path program = own_folder.Path();
    testsupport::SpecialFolders folders;
    testsupport::VirtualBus bus;
    std::unique_ptr<paneltest::PanelHost> host;
};

TEST_F(PanelTexts, StatusAndDeviceInformationShowWholeOnEveryPanel) {
    const std::function<std::unique_ptr<ChannelPanel>()> panels[] = {
        [&] { return std::make_unique<FormView_4ch>(*host); },  [&] { return std::make_unique<FormView_8ch>(*host); },
        [&] { return std::make_unique<FormView_15ch>(*host); }, [&] { return std::make_unique<FormView_21ch>(*host); },
        [&] { return std::make_unique<FormView_30ch>(*host); }, [&] { return std::make_unique<FormView_50ch>(*host); },
    };
    const InterfaceCAN& board = host->IfCan_u;
    QStringList statuses = {QStringLiteral("通信初期処理中"), QStringLiteral("通信中"),
                            QStringLiteral("通信中　ログ出力(Excel)"), QStringLiteral("通信中　ログ出力(csv)"),
                            QStringLiteral("終了処理中")};
    for (const int32_t status : {board.IFCAN_ERROR_INSUFFICIENT_BUFFER, board.IFCAN_ERROR_NOT_OPEN,
                                 board.IFCAN_ERROR_NOT_SUPPORTED, board.IFCAN_ERROR_NOW_SENDING})
        statuses.push_back(QString::fromStdString(board.Get_Status_Message(status)));

    for (const auto& make : panels) {
        const auto panel = make();
        SCOPED_TRACE(panel->objectName().toStdString());
        panel->show();
        auto& hardware = dynamic_cast<ui::FittedLineEdit&>(*panel->TB_ODB_Hard_Version);
        auto& status = dynamic_cast<ui::FittedLineEdit&>(*panel->TB_Status);
        // Each entry chosen, the first last (it is chosen at the start).
        ASSERT_EQ(panel->Cmb_Serect_Device->count(), 6);
        QStringList texts(6);
        for (const int entry : {1, 2, 3, 4, 5, 0}) {
            panel->Cmb_Serect_Device->setCurrentIndex(entry);
            emit panel->Cmb_Serect_Device->activated(entry);
            texts[entry] = hardware.text();
        }
        EXPECT_EQ(texts[0], "HW 1.0 SW 1.3");
        EXPECT_EQ(texts[3], "Interface PCI-485420P RevID:-2147483648 ch:-2147483648 高速CAN対応");
        EXPECT_EQ(texts[5], "P/N：FFFFF-FFFFF-FFFFF-F  S/N：-2147483648  FW：65535.65535.-2147483648");
        for (const QString& text : texts) ExpectShownWhole(*panel->ClientArea(), hardware, text);
        for (const QString& text : statuses) ExpectShownWhole(*panel->ClientArea(), status, text);

        // The shipped devices and the statuses of a session show whole on every panel.
        for (const QString& text : {texts[0], texts[2], texts[4]}) {
            hardware.setText(text);
            EXPECT_TRUE(hardware.Shown().whole) << text.toStdString();
        }
        for (const QString& text : statuses.mid(0, 5)) {
            status.setText(text);
            EXPECT_TRUE(status.Shown().whole) << text.toStdString();
        }
    }
}

}  // namespace
