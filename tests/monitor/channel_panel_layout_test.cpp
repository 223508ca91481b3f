/*
 * Checks the six channel-monitor panels built from their layouts against the designed pixel
 * places, colours, fonts, texts and menus. Each test of the parameterised fixture builds a fresh
 * panel from the layout for one PanelCase of kPanels, finds its controls by object name through
 * Find and Indexed, and reads colours through the palette helpers. Caption labels are kept out of
 * the fixed places and are checked instead through the text-clearance helpers. Text ink is
 * measured by comparing grabbed images in ShownInk and WholeInk. A last plain test checks that
 * exactly the six channel counts have a layout.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <memory>

#include "monitor/channel_panel_design.h"
#include "monitor/panel_layout.h"
#include "platform/ui/color.h"
#include "tests/support/changed_pixels.h"
#include "tests/support/text_clearance.h"

namespace {

// One control's object name and its expected geometry, in the client area's coordinates.
struct Place {
    const char* name;
    QRect pixels;
};

// Each panel's places in pixels, worked out by hand from the designed twips (15 to a pixel):
// the client area, the single controls, every control of channel 1 (second column) and of the
// last channel (last row), and the caption labels where the panel has them.
struct PanelCase {
    // The panel's object name, which is also the suffix of each parameterised test's name.
    const char* name;
    // Picks the layout through panel::LayoutFor and bounds every per-channel loop and index.
    int channels;
    // Expected size of the client area alone; the window adds the menu bar's height.
    QSize client;
    std::vector<Place> places;
    double caption_points;  // 0: the window's font
    // Point size of every channel's value label (Lb_View_ch).
    double value_points;
    // Point size of the MAX, MIN and Avg labels; 0 means the window's font, as for the captions.
    double statistics_points;
};

// One entry per layout, in the order panel::Layouts gives them; at 15 twips to a pixel, a width of
// 58 pixels stands for about 870 twips. Only the 8-, 15- and 21-channel entries list Label1
// places, matching the five caption labels only those panels have.
const PanelCase kPanels[] = {
    {"FormView_4ch",
     4,
     {611, 246},
     {{"Pic_Connect", {8, 5, 58, 27}},
      {"Pic_Disconnect", {73, 5, 59, 27}},
      {"Cmb_Serect_Device", {393, 9, 209, 20}},
      {"TB_ODB_Hard_Version", {307, 37, 295, 13}},
      {"TB_Status", {157, 14, 129, 13}},
      {"TB_Protocol", {294, 14, 80, 13}},
      {"TB_LogComment", {8, 36, 297, 16}},
      {"Lb_View_BackColor_1", {307, 72, 295, 73}},
      {"TB_View_Txt_1", {306, 52, 297, 19}},
      {"Lb_View_ch_1", {307, 84, 295, 48}},
      {"Lb_View_ch_MAX_1", {436, 72, 165, 15}},
      {"Lb_View_ch_MIN_1", {467, 128, 133, 18}},
      {"Lb_View_ch_Avg_1", {309, 128, 141, 17}},
      {"Pic_ReceiveLED_1", {311, 75, 8, 4}},
      {"Lb_View_BackColor_3", {307, 167, 295, 73}},
      {"TB_View_Txt_3", {306, 147, 297, 19}},
      {"Lb_View_ch_3", {307, 179, 295, 48}},
      {"Lb_View_ch_MAX_3", {436, 167, 165, 15}},
      {"Lb_View_ch_MIN_3", {467, 223, 133, 18}},
      {"Lb_View_ch_Avg_3", {309, 223, 141, 17}},
      {"Pic_ReceiveLED_3", {311, 170, 8, 4}}},
     11.25,
     36,
     12},
    {"FormView_8ch",
     8,
     {378, 416},
     {{"Pic_Connect", {9, 8, 58, 27}},
      {"Pic_Disconnect", {74, 8, 59, 27}},
      {"Cmb_Serect_Device", {158, 17, 209, 20}},
      {"TB_ODB_Hard_Version", {65, 44, 303, 13}},
      {"TB_Status", {66, 61, 162, 13}},
      {"TB_Protocol", {291, 61, 77, 13}},
      {"TB_LogComment", {51, 82, 318, 16}},
      {"Lb_View_BackColor_1", {193, 124, 175, 51}},
      {"TB_View_Txt_1", {192, 105, 177, 19}},
      {"Lb_View_ch_1", {193, 132, 175, 38}},
      {"Lb_View_ch_MAX_1", {286, 125, 82, 12}},
      {"Lb_View_ch_MIN_1", {285, 163, 82, 12}},
      {"Lb_View_ch_Avg_1", {195, 163, 82, 12}},
      {"Pic_ReceiveLED_1", {196, 126, 8, 4}},
      {"Lb_View_BackColor_7", {193, 355, 175, 51}},
      {"TB_View_Txt_7", {192, 336, 177, 19}},
      {"Lb_View_ch_7", {193, 363, 175, 38}},
      {"Lb_View_ch_MAX_7", {286, 356, 82, 12}},
      {"Lb_View_ch_MIN_7", {285, 394, 82, 12}},
      {"Lb_View_ch_Avg_7", {195, 394, 82, 12}},
      {"Pic_ReceiveLED_7", {196, 357, 8, 4}},
      {"Label1_0", {231, 62, 57, 14}},
      {"Label1_1", {161, 4, 41, 12}},
      {"Label1_2", {11, 45, 49, 12}},
      {"Label1_3", {6, 62, 57, 14}},
      {"Label1_4", {10, 84, 37, 14}}},
     11.25,
     26.25,
     0},
    {"FormView_15ch",
     15,
     {556, 462},
     {{"Pic_Connect", {7, 6, 58, 27}},
      {"Pic_Disconnect", {72, 6, 59, 27}},
      {"Cmb_Serect_Device", {201, 11, 209, 20}},
      {"TB_ODB_Hard_Version", {61, 40, 306, 13}},
      {"TB_Status", {385, 58, 162, 13}},
      {"TB_Protocol", {470, 27, 77, 13}},
      {"TB_LogComment", {52, 56, 316, 16}},
      {"Lb_View_BackColor_1", {191, 96, 175, 53}},
      {"TB_View_Txt_1", {190, 77, 177, 19}},
      {"Lb_View_ch_1", {191, 104, 175, 38}},
      {"Lb_View_ch_MAX_1", {284, 97, 82, 12}},
      {"Lb_View_ch_MIN_1", {283, 135, 82, 12}},
      {"Lb_View_ch_Avg_1", {193, 135, 82, 12}},
      {"Pic_ReceiveLED_1", {194, 98, 8, 4}},
      {"Lb_View_BackColor_14", {372, 400, 175, 53}},
      {"TB_View_Txt_14", {371, 381, 177, 19}},
      {"Lb_View_ch_14", {372, 408, 175, 38}},
      {"Lb_View_ch_MAX_14", {465, 401, 82, 12}},
      {"Lb_View_ch_MIN_14", {464, 439, 82, 12}},
      {"Lb_View_ch_Avg_14", {374, 439, 82, 12}},
      {"Pic_ReceiveLED_14", {375, 402, 8, 4}},
      {"Label1_0", {410, 28, 57, 14}},
      {"Label1_1", {157, 16, 41, 12}},
      {"Label1_2", {7, 41, 49, 12}},
      {"Label1_3", {382, 45, 57, 14}},
      {"Label1_4", {9, 59, 37, 14}}},
     11.25,
     26.25,
     0},
    {"FormView_21ch",
     21,
     {474, 535},
     {{"Pic_Connect", {7, 7, 58, 27}},
      {"Pic_Disconnect", {72, 7, 59, 27}},
      {"Cmb_Serect_Device", {158, 19, 209, 20}},
      {"TB_ODB_Hard_Version", {63, 44, 304, 13}},
      {"TB_Status", {305, 3, 162, 13}},
      {"TB_Protocol", {390, 43, 77, 13}},
      {"TB_LogComment", {48, 59, 320, 16}},
      {"Lb_View_BackColor_1", {163, 94, 149, 45}},
      {"TB_View_Txt_1", {162, 79, 151, 15}},
      {"Lb_View_ch_1", {164, 102, 148, 28}},
      {"Lb_View_ch_MAX_1", {230, 95, 82, 12}},
      {"Lb_View_ch_MIN_1", {229, 127, 82, 12}},
      {"Lb_View_ch_Avg_1", {165, 127, 82, 12}},
      {"Pic_ReceiveLED_1", {166, 96, 8, 4}},
      {"Lb_View_BackColor_20", {318, 484, 149, 45}},
      {"TB_View_Txt_20", {317, 469, 151, 15}},
      {"Lb_View_ch_20", {319, 492, 148, 28}},
      {"Lb_View_ch_MAX_20", {385, 485, 82, 12}},
      {"Lb_View_ch_MIN_20", {384, 517, 82, 12}},
      {"Lb_View_ch_Avg_20", {320, 517, 82, 12}},
      {"Pic_ReceiveLED_20", {321, 486, 8, 4}},
      {"Label1_0", {390, 29, 57, 14}},
      {"Label1_1", {161, 6, 41, 12}},
      {"Label1_2", {9, 45, 49, 12}},
      {"Label1_3", {245, 4, 57, 14}},
      {"Label1_4", {11, 60, 37, 14}}},
     0,
     20.25,
     0},
    {"FormView_30ch",
     30,
     {783, 448},
     {{"Pic_Connect", {16, 10, 58, 27}},
      {"Pic_Disconnect", {81, 10, 59, 27}},
      {"Cmb_Serect_Device", {567, 6, 209, 20}},
      {"TB_ODB_Hard_Version", {469, 30, 307, 13}},
      {"TB_Status", {215, 30, 162, 13}},
      {"TB_Protocol", {385, 30, 77, 13}},
      {"TB_LogComment", {214, 7, 339, 16}},
      {"Lb_View_BackColor_1", {162, 63, 149, 45}},
      {"TB_View_Txt_1", {161, 48, 151, 15}},
      {"Lb_View_ch_1", {163, 71, 148, 28}},
      {"Lb_View_ch_MAX_1", {229, 64, 82, 12}},
      {"Lb_View_ch_MIN_1", {228, 96, 82, 12}},
      {"Lb_View_ch_Avg_1", {164, 96, 82, 12}},
      {"Pic_ReceiveLED_1", {165, 65, 8, 4}},
      {"Lb_View_BackColor_29", {627, 396, 149, 45}},
      {"TB_View_Txt_29", {626, 381, 151, 15}},
      {"Lb_View_ch_29", {628, 404, 148, 28}},
      {"Lb_View_ch_MAX_29", {694, 397, 82, 12}},
      {"Lb_View_ch_MIN_29", {693, 429, 82, 12}},
      {"Lb_View_ch_Avg_29", {629, 429, 82, 12}},
      {"Pic_ReceiveLED_29", {630, 398, 8, 4}}},
     0,
     20.25,
     0},
    {"FormView_50ch",
     50,
     {691, 623},
     {{"Pic_Connect", {9, 9, 58, 27}},
      {"Pic_Disconnect", {74, 9, 59, 27}},
      {"Cmb_Serect_Device", {476, 4, 209, 20}},
      {"TB_ODB_Hard_Version", {422, 29, 263, 13}},
      {"TB_Status", {151, 29, 142, 13}},
      {"TB_Protocol", {298, 29, 65, 13}},
      {"TB_LogComment", {150, 6, 318, 16}},
      {"Lb_View_BackColor_1", {143, 60, 131, 39}},
      {"TB_View_Txt_1", {142, 47, 133, 12}},
      {"Lb_View_ch_1", {144, 69, 130, 21}},
      {"Lb_View_ch_MAX_1", {193, 60, 80, 12}},
      {"Lb_View_ch_MIN_1", {212, 88, 60, 12}},
      {"Lb_View_ch_Avg_1", {145, 87, 60, 12}},
      {"Pic_ReceiveLED_1", {145, 62, 8, 4}},
      {"Lb_View_BackColor_49", {554, 576, 131, 39}},
      {"TB_View_Txt_49", {553, 563, 133, 12}},
      {"Lb_View_ch_49", {555, 585, 130, 21}},
      {"Lb_View_ch_MAX_49", {604, 576, 80, 12}},
      {"Lb_View_ch_MIN_49", {623, 604, 60, 12}},
      {"Lb_View_ch_Avg_49", {556, 603, 60, 12}},
      {"Pic_ReceiveLED_49", {556, 578, 8, 4}}},
     0,
     15.75,
     0},
};

// Looks a control up by object name and records a failure naming it when it is absent, but still
// returns the null pointer, so callers that go on must test it.
template <typename Control>
Control* Find(const QWidget& window, const QString& name) {
    // findChild searches all descendants by default, so controls placed on the client area are
    // found from the window.
    auto* control = window.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// Builds the indexed object name: Indexed("TB_View_Txt", 3) gives "TB_View_Txt_3".
QString Indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

// Window and WindowText are the roles read for labels and the window; Base and Text below are the
// roles read for line edits.
QColor Back(const QWidget* control) { return control->palette().color(QPalette::Window); }
QColor Fore(const QWidget* control) { return control->palette().color(QPalette::WindowText); }
QColor TextBack(const QWidget* control) { return control->palette().color(QPalette::Base); }
QColor TextFore(const QWidget* control) { return control->palette().color(QPalette::Text); }

class ChannelPanelLayout : public ::testing::TestWithParam<PanelCase> {
protected:
    // Each test gets a new panel built from the layout for its case's channel count.
    std::unique_ptr<ChannelPanelDesign> MakePanel() {
        const panel::Layout* layout = panel::LayoutFor(GetParam().channels);
        EXPECT_NE(layout, nullptr);
        return std::make_unique<ChannelPanelDesign>(*layout);
    }
};

TEST_P(ChannelPanelLayout, ControlsLieWhereDesigned) {
    const PanelCase& c = GetParam();
    const auto panel = MakePanel();
    EXPECT_EQ(panel->objectName(), c.name);
    EXPECT_EQ(panel->ClientArea()->size(), c.client);
    // The window is the client area stacked under the menu bar: same width, height plus the bar's
    // height.
    EXPECT_EQ(panel->size(), c.client + QSize(0, panel->MenuBar->height()));
    // QRect::bottom is top + height - 1, so the client area begins on the very next pixel row.
    EXPECT_EQ(panel->ClientArea()->geometry().top(), panel->MenuBar->geometry().bottom() + 1);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(panel->minimumSize(), panel->maximumSize()) << "fixed border";
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(panel->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    for (const Place& place : c.places) {
        const QWidget* control = Find<QWidget>(*panel, QString::fromLatin1(place.name));
        // Find has already recorded the failure; skipping avoids using a null control.
        if (control == nullptr) continue;
        EXPECT_EQ(control->parentWidget(), panel->ClientArea()) << place.name;
        // Where its whole text does not fit clear of its neighbours, a caption label moves (below).
        if (!QByteArray(place.name).startsWith("Label1")) {
            // Every other listed control must match its designed rectangle exactly, position and
            // size.
            EXPECT_EQ(control->geometry(), place.pixels) << place.name;
        }
    }
    // The anchored pattern counts only value labels: "Lb_View_ch_MAX_1" fails because letters
    // follow "Lb_View_ch_".
    EXPECT_EQ(panel->findChildren<QLabel*>(QRegularExpression("^Lb_View_ch_\\d+$")).size(), c.channels);
    // Indices run from 0 to channels - 1, so an 8-channel panel has Pic_ReceiveLED_0 to _7 and no
    // _8.
    EXPECT_EQ(panel->findChild<QWidget*>(Indexed("Pic_ReceiveLED", c.channels)), nullptr);
    // Only the 8-, 15- and 21-channel panels carry the five caption labels.
    EXPECT_EQ(panel->Label1.size(), c.channels == 8 || c.channels == 15 || c.channels == 21 ? 5u : 0u);

    // Every cell keeps its controls inside the client area, lying row by row.
    for (int i = 0; i < c.channels; ++i) {
        const QRect cell = Find<QLabel>(*panel, Indexed("Lb_View_BackColor", i))->geometry();
        // The cell must lie wholly inside the client area, whose origin is (0, 0) in its own
        // coordinates.
        EXPECT_TRUE(QRect(QPoint(0, 0), c.client).contains(cell)) << i;
        if (i > 0) {
            const QRect before = Find<QLabel>(*panel, Indexed("Lb_View_BackColor", i - 1))->geometry();
            // Each cell lies right of or below the one before, so the numbering follows the
            // reading order.
            EXPECT_TRUE(cell.left() > before.left() || cell.top() > before.top()) << i;
        }
    }
}

// A caption label shows its whole text, covers no other control and leaves a blank pixel between
// itself and the controls beside it: it keeps its designed place where it stands so there, else it
// moves by the fewest pixels that clear them ("コメント" of the 21-channel panel before the comment
// box). Every text of the panel stands so clear.
TEST_P(ChannelPanelLayout, CaptionLabelsShowTheirWholeTextClearOfTheirNeighbours) {
    const PanelCase& c = GetParam();
    const auto panel = MakePanel();
    // Shown first, so the labels are measured as the panel appears on screen.
    panel->show();
    for (QLabel* label : panel->Label1) {
        SCOPED_TRACE(label->text().toStdString());
        // The label's designed place is found through its object name among the case's places.
        const auto designed = std::find_if(std::begin(c.places), std::end(c.places), [&](const Place& p) {
            return label->objectName() == QLatin1String(p.name);
        });
        // ASSERT ends the whole test when a caption label has no designed place, since nothing
        // would be left to compare against.
        ASSERT_NE(designed, std::end(c.places));
        // The label's width must hold the full advance of its text, so no part is cut off.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        testsupport::ExpectMovedNoFurtherThanNeeded(*label, designed->pixels.topLeft());
    }
    // Every text of the panel is checked, not only the caption labels.
    testsupport::ExpectTextsClear(*panel);
}

// The pixels of an area of a panel's client area that change when a control shows a text instead
// of none: the text's ink as the panel shows it, in the client area's coordinates.
QRect ShownInk(const ChannelPanelDesign& panel, const QRect& area, const std::function<void(const QString&)>& show,
               const QString& text) {
    // Showing no text first gives the baseline image that the text's pixels are compared against.
    show(QString());
    const QImage blank = panel.ClientArea()->grab(area).toImage();
    show(text);
    // ChangedPixels works in coordinates local to the grabbed area; translating by its top-left
    // moves the result into the client area's coordinates.
    return testsupport::ChangedPixels(blank, panel.ClientArea()->grab(area).toImage()).translated(area.topLeft());
}

// The size of a text's ink drawn whole in a font and colour on a background, aligned as in a
// control of a given width (a text aligned to the right may start between two pixels).
QSize WholeInk(const QFont& font, const QString& text, const QColor& colour, const QColor& back, int width,
               Qt::Alignment alignment) {
    // The canvas is 400 pixels wider than the control and 80 tall, and the text box starts at
    // (200, 20), so ink spilling past either side or below still lands on the image.
    QImage blank(width + 400, 80, QImage::Format_RGB32);
    blank.fill(back);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(colour);
    // TextDontClip lets glyphs draw beyond the 40-pixel box; AlignTop matches a text standing at
    // the top of its box.
    painter.drawText(QRect(200, 20, width, 40), static_cast<int>(alignment | Qt::AlignTop | Qt::TextDontClip), text);
    painter.end();
    // Only the size is returned, so where on the canvas the text was drawn does not matter.
    return testsupport::ChangedPixels(blank, drawn).size();
}

// With the substitute font, channel captions with descenders show whole in the last cell of every
// panel, inside their box.
TEST_P(ChannelPanelLayout, ChannelCaptionsShowWhole) {
    const PanelCase& c = GetParam();
    const auto panel = MakePanel();
    const QColor grey(128, 128, 128);
    // The last channel's caption is the cell furthest into the panel, for instance index 7 of 8.
    QLineEdit* caption = panel->TB_View_Txt[c.channels - 1];
    // One text has Latin descenders and one mixes Japanese with descenders, so both scripts are
    // checked for a cut-off bottom.
    for (const QString& text : {QStringLiteral("engine speed gear"), QStringLiteral("エンジン回転数 gap")}) {
        SCOPED_TRACE(text.toStdString());
        const QRect ink = ShownInk(
            *panel, caption->geometry(), [&](const QString& t) { caption->setText(t); }, text);
        // Ink of the same size as the text drawn freely, white on grey as the captions are
        // designed, means nothing of it was clipped.
        EXPECT_EQ(ink.size(), WholeInk(caption->font(), text, Qt::white, grey, caption->width(), Qt::AlignLeft));
        // The ink must start to the right of the box's left edge, not on or before it.
        EXPECT_GT(ink.left(), caption->x()) << "the text starts inside the box";
    }
}

TEST_P(ChannelPanelLayout, DesignLookAndTexts) {
    const PanelCase& c = GetParam();
    const auto panel = MakePanel();
    const QColor grey(128, 128, 128), white(Qt::white), black(Qt::black);
    // The panel's own background is the dark grey of 64, 64, 64.
    EXPECT_EQ(Back(panel.get()), QColor(64, 64, 64));

    // The three status boxes share one look: read-only, frameless, white on grey.
    for (const char* name : {"TB_ODB_Hard_Version", "TB_Status", "TB_Protocol"}) {
        const auto* box = Find<QLineEdit>(*panel, QString::fromLatin1(name));
        EXPECT_TRUE(box->isReadOnly()) << name;
        EXPECT_FALSE(box->hasFrame()) << name;
        EXPECT_EQ(TextBack(box), grey) << name;
        EXPECT_EQ(TextFore(box), white) << name;
    }
    EXPECT_EQ(panel->TB_ODB_Hard_Version->text(), "Nothing");
    EXPECT_EQ(panel->TB_Status->text(), "");
    EXPECT_EQ(panel->TB_Protocol->text(), "---");
    // The same tooltip is expected on TB_Protocol and on the first caption label below.
    const QString tip = QStringLiteral("【通信モード】　通信速度の設定は、[ツール(T)] - [共通設定(S)] で変更できます");
    EXPECT_EQ(panel->TB_Protocol->toolTip(), tip);
    EXPECT_FALSE(panel->TB_LogComment->isReadOnly());
    EXPECT_EQ(TextBack(panel->TB_LogComment), QColor(192, 192, 192));
    EXPECT_EQ(TextFore(panel->TB_LogComment), black);
    EXPECT_FALSE(panel->Cmb_Serect_Device->isEditable());
    // The combo box is coloured through its Button and ButtonText roles rather than Window and
    // Text.
    EXPECT_EQ(panel->Cmb_Serect_Device->palette().color(QPalette::Button), grey);
    EXPECT_EQ(panel->Cmb_Serect_Device->palette().color(QPalette::ButtonText), white);

    for (int i = 0; i < c.channels; ++i) {
        SCOPED_TRACE(i);
        const auto* caption = Find<QLineEdit>(*panel, Indexed("TB_View_Txt", i));
        EXPECT_EQ(caption->text(), "Ch");
        EXPECT_FALSE(caption->isReadOnly());
        EXPECT_EQ(TextBack(caption), grey);
        EXPECT_EQ(TextFore(caption), white);
        const auto* cell = Find<QLabel>(*panel, Indexed("Lb_View_BackColor", i));
        EXPECT_TRUE(cell->autoFillBackground());
        EXPECT_EQ(Back(cell), grey);
        EXPECT_EQ(cell->text(), "");

        // Each kind of value label with its text colour and horizontal alignment; only the average
        // is aligned to the left.
        const struct {
            const char* name;
            QColor colour;
            Qt::Alignment horizontal;
        } labels[] = {{"Lb_View_ch", white, Qt::AlignRight},
                      {"Lb_View_ch_MAX", QColor(255, 128, 128), Qt::AlignRight},
                      {"Lb_View_ch_MIN", QColor(192, 192, 255), Qt::AlignRight},
                      {"Lb_View_ch_Avg", QColor(128, 255, 128), Qt::AlignLeft}};
        for (const auto& kind : labels) {
            const auto* label = Find<QLabel>(*panel, Indexed(kind.name, i));
            EXPECT_EQ(label->text(), "---") << kind.name;
            EXPECT_EQ(Fore(label), kind.colour) << kind.name;
            // No background fill, so the cell's colour shows behind the label.
            EXPECT_FALSE(label->autoFillBackground()) << kind.name << " lets its cell show through";
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, kind.horizontal) << kind.name;
            // Over the cell, so the cell never hides it.
            EXPECT_GT(panel->ClientArea()->children().indexOf(const_cast<QLabel*>(label)),
                      panel->ClientArea()->children().indexOf(const_cast<QLabel*>(cell)));
        }
        const auto* lamp = Find<QWidget>(*panel, Indexed("Pic_ReceiveLED", i));
        EXPECT_EQ(Back(lamp), black);

        const QFont window_font = panel->font();
        const auto points = [&](const char* name) {
            return Find<QWidget>(*panel, Indexed(name, i))->font().pointSizeF();
        };
        // Exact comparison works because each expected size is a value a double holds exactly,
        // such as 26.25.
        EXPECT_EQ(points("Lb_View_ch"), c.value_points);
        // This is the family the label asks for; the line after the loop checks what the font
        // system resolves it to.
        EXPECT_EQ(Find<QLabel>(*panel, Indexed("Lb_View_ch", i))->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        // A caption size of 0 in the case means the caption takes the window's font size.
        EXPECT_EQ(points("TB_View_Txt"), c.caption_points > 0 ? c.caption_points : window_font.pointSizeF());
        for (const char* name : {"Lb_View_ch_MAX", "Lb_View_ch_MIN", "Lb_View_ch_Avg"})
            EXPECT_EQ(points(name), c.statistics_points > 0 ? c.statistics_points : window_font.pointSizeF()) << name;
    }
    // QFontInfo reports the font actually matched, which must be the IPAPGothic substitute.
    EXPECT_EQ(QFontInfo(panel->Lb_View_ch[0]->font()).family(), QStringLiteral("IPAPGothic"));

    // Captions in the order of Label1, so index 0 carries the protocol tooltip.
    const QString captions[] = {QStringLiteral("通信速度"), QStringLiteral("機器No."), QStringLiteral("機器情報"),
                                QStringLiteral("ステータス"), QStringLiteral("コメント")};
    // No iterations on panels without caption labels.
    for (size_t k = 0; k < panel->Label1.size(); ++k) {
        EXPECT_EQ(panel->Label1[k]->text(), captions[k]);
        EXPECT_EQ(Fore(panel->Label1[k]), white);
        EXPECT_EQ(Back(panel->Label1[k]), QColor(64, 64, 64));
    }
    // The guard keeps panels with no caption labels from indexing an empty Label1.
    if (!panel->Label1.empty()) {
        EXPECT_EQ(panel->Label1[0]->toolTip(), tip);
    }
}

TEST_P(ChannelPanelLayout, MenusAsDesigned) {
    const auto panel = MakePanel();
    // Lists the titles of the visible top-level menus only.
    const auto titles = [&] {
        QStringList shown;
        for (QAction* action : panel->MenuBar->actions())
            if (action->isVisible()) shown << action->text();
        return shown;
    };
    EXPECT_EQ(titles(), (QStringList{"ファイル(&F)", "ツール(&T)", "ヘルプ(&H)"}));
    // Lists a menu's entries, marking the invisible ones with "hidden:" so their hiding is checked
    // as well as their texts.
    const auto entries = [](const QMenu* menu) {
        QStringList list;
        for (QAction* action : menu->actions()) list << (action->isVisible() ? "" : "hidden:") + action->text();
        return list;
    };
    // Import and export stay in the file menu but are hidden; only the exit entry shows.
    EXPECT_EQ(entries(panel->menu_file),
              (QStringList{"hidden:設定をインポート(&i)", "hidden:設定をエクスポート", "終了(&X)"}));
    EXPECT_EQ(entries(panel->menu_file_export), (QStringList{"csv形式(&C)", "Excel形式(&E)"}));
    EXPECT_EQ(entries(panel->menu_tool), (QStringList{"共通設定(&S)", "Ch設定"}));
    EXPECT_EQ(entries(panel->menu_help), (QStringList{"バージョン情報(&A)"}));

    // Hidden menus take their access keys with them, and nothing on the client area moves.
    const QRect client = panel->ClientArea()->geometry();
    // Hiding the menus must also disable each menu's action, so its access key no longer opens it.
    panel->SetMenusShown(false);
    EXPECT_TRUE(titles().isEmpty());
    for (const QMenu* menu : {panel->menu_file, panel->menu_tool, panel->menu_help})
        EXPECT_FALSE(menu->menuAction()->isEnabled());
    // The client area stays exactly where it was, menu bar shown or not.
    EXPECT_EQ(panel->ClientArea()->geometry(), client);
    panel->SetMenusShown(true);
    // Showing the menus again brings back all three titles.
    EXPECT_EQ(titles().size(), 3);
}

// Each case's name becomes its test-name suffix, which googletest requires to be unique and made
// only of letters, digits and underscores; the panel names meet that.
INSTANTIATE_TEST_SUITE_P(SixPanels, ChannelPanelLayout, ::testing::ValuesIn(kPanels),
                         [](const ::testing::TestParamInfo<PanelCase>& test) { return std::string(test.param.name); });

// MakePanel relies on LayoutFor finding a layout for each case's channel count.
TEST(PanelLayouts, ExactlyTheSixPanels) {
    std::vector<int> counts;
    for (const panel::Layout& layout : panel::Layouts()) counts.push_back(layout.channels);
    // The six counts, in the same order as kPanels.
    EXPECT_EQ(counts, (std::vector<int>{4, 8, 15, 21, 30, 50}));
    // Any other count, including zero and counts near the real ones, has no layout.
    for (const int other : {0, 6, 7, 9, 60}) EXPECT_EQ(panel::LayoutFor(other), nullptr) << other;
}

}  // namespace
