/*
 * Tests the oscilloscope settings dialog FormGraphSetting against an Oscilloscope model: how it is
 * filled on opening, how OK parses and range-checks each number field and which fallback it
 * stores, how the time-per-division unit combo rewrites the shown text, where controls stand, and
 * that Cancel, Escape and close store nothing. The fixture keeps one model and one device
 * description, and it resets the model before each opening to defaults plus distinct previous
 * values. Its plain owner widget is disabled while the dialog is open. Open builds a new dialog
 * held by a QPointer, so loops can open it repeatedly. Message boxes and colour picks go through
 * test seams that record calls and answer with preset values.
 */
#include "scope/form_graph_setting.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/ui/dialog_controls.h"
#include "platform/ui/geometry.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_actions.h"

namespace {

using scope::Oscilloscope;

// The oscilloscope window stand-in, its model at the defaults with distinct previous values
// for the fields that fall back to them, and the dialog opened over it.
class GraphSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The title is set before any dialog opens because the dialog's caption and its message
        // box titles are built from it.
        device.Application_title = "Brivane Ver1.13";
        ResetModel();
        // The owner is shown so the dialog can be placed over it and the owner's enabled state can
        // be observed.
        owner.show();
    }
    // Defaults come first, then channel 1 of the model gets non-default values, so a refused entry
    // can be told from a reset. For example, a rejected volts entry leaves 2.5, while the default
    // is 1. Model channels count from 1; the dialog's arrays count from 0, so model channel 1 is
    // shown at index 0.
    void ResetModel() {
        osc->Param_ALL_Default();
        osc->sch_Volt_div(1) = 2.5;
        osc->sch_Single_Count(1) = 7;
        osc->sch_Delay_time(1) = 123;
        osc->sch_Trigger_Value(1) = 1.5;
        osc->sch_Threshold_Value(1) = 0.25;
        osc->sch_Position_div = 8;
    }
    void TearDown() override {
        // The QPointer turns null once the dialog has deleted itself, so only a dialog still alive
        // is deleted here and nothing is deleted twice.
        if (dialog) delete dialog.data();
    }

    FormGraphSetting& Open() {
        // The redraw callback only counts calls; the tests expect exactly one after OK and none
        // after any other exit or a reset.
        dialog = new FormGraphSetting(owner, *osc, device, [this] { ++redraws; });
        dialog->showOverOwner();
        return *dialog;
    }
    // The combo is driven by keys, Home and then Down index times, so the unit change goes through
    // the same path as a user's choice, including the rewrite of the shown time text.
    void ChooseUnit(int index) {
        QComboBox* combo = dialog->Cmb_time_div_unit;
        QTest::keyClick(combo, Qt::Key_Home);
        for (int k = 0; k < index; ++k) QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), index);
    }

    ELM327_Info device{std::string("/nonexistent/program")};
    std::unique_ptr<Oscilloscope> osc = std::make_unique<Oscilloscope>();
    QWidget owner;
    QPointer<FormGraphSetting> dialog;
    int redraws = 0;
};

TEST_F(GraphSettingTest, OpensFilledFromTheModelOverADisabledOwner) {
    // Model channel n appears at array index n-1: channel 2's trigger mode 1 shows as
    // RB_ch_Triggermode_S[1], channel 3's type 2 as the "both" button at [2], and channel 4's
    // value type 1 as the "min" button at [3].
    osc->sch_Triggermode(2) = 1;
    osc->sch_TriggerType(3) = 2;
    osc->sch_value_type(4) = 1;
    osc->t_Recorder = 2;
    osc->t_LogSaveFilePath_mode = 1;
    osc->t_LogSaveFilePath = "/data/shots";
    FormGraphSetting& d = Open();

    // The owner is disabled for as long as the dialog is open; every exit tested below enables it
    // again.
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Brivane Ver1.13 - Oscillo Configuration - "));
    // Six channel pages plus a seventh configuration page, with the first channel current on
    // opening.
    ASSERT_EQ(d.SSTab1->count(), 7);
    EXPECT_EQ(d.SSTab1->tabText(0), "Ch 1");
    EXPECT_EQ(d.SSTab1->tabText(6), "Conf");
    EXPECT_EQ(d.SSTab1->currentIndex(), 0);
    EXPECT_EQ(d.CB_ch_Enable[5]->text(), "Ch 6 On");
    EXPECT_EQ(d.TB_Volt_div[0]->text(), "2.5");
    EXPECT_EQ(d.TB_Single_Count[0]->text(), "7");
    EXPECT_EQ(d.TB_Threshold_Value[0]->text(), "0.25");
    EXPECT_EQ(d.Bt_LineColor[2]->backColor(), osc->sch_LineColor(3));
    EXPECT_TRUE(d.RB_ch_Triggermode_S[1]->isChecked());
    EXPECT_TRUE(d.RB_TriggerType_both[2]->isChecked());
    EXPECT_TRUE(d.RB_ch_value_type_min[3]->isChecked());
    EXPECT_TRUE(d.RB_Rec_mode[2]->isChecked());
    EXPECT_TRUE(d.RB_LogSaveFilePath[1]->isChecked());
    EXPECT_EQ(d.TB_LogSaveFilePath->text(), "/data/shots");
    // The path box cannot be typed into; it changes only through drops (see the drop tests below).
    EXPECT_TRUE(d.TB_LogSaveFilePath->isReadOnly());
    EXPECT_EQ(d.TB_Position_div->text(), "8");
    // The default of 1000 ms is shown in seconds as "1". Unit index 0 is ms, 1 is sec and 2 is
    // min, as the later tests show.
    EXPECT_EQ(d.Cmb_time_div_unit->currentText(), "sec");
    EXPECT_EQ(d.TB_time_div->text(), "1");
    EXPECT_FALSE(d.Img_Log_save_folder->pixmap().isNull());
    EXPECT_EQ(d.Img_Log_save_folder->toolTip(), QStringLiteral("保存先のフォルダをドラッグ＆ドロップしてください"));
}

// Every number field: the text typed and what OK stores, the value itself or the field's fallback.
TEST_F(GraphSettingTest, NumberFieldsStoreTheValueOrTheirFallback) {
    struct Case {
        const char* field;
        const char* text;
        std::function<double(const Oscilloscope&)> member;
        double stored;
    };
    // Ground entries are rounded to the nearest whole number, halves to the even one, before the
    // range check: 6.5 and 5.5 both store 6, while 7.5 rounds to 8, falls outside and stores 0.
    // Unparsable text and a number too large for 32 bits also store 0.
    auto gnd = [](const Oscilloscope& o) { return o.sch_GND_div(1); };
    // Volts keep their fraction. "0" and "-0" both count as zero and are refused. "1e400"
    // overflows a double and is refused, a comma decimal does not parse, and blanks around the
    // number are accepted.
    auto volts = [](const Oscilloscope& o) { return o.sch_Volt_div(1); };
    // The count rounds halves to even: 100.5 stores 100 and 101.5 stores 102. 0.5 rounds to 0,
    // below the range, so the previous 7 stays; 2147483648, one past the largest 32-bit int, keeps
    // 7 too.
    auto count = [](const Oscilloscope& o) { return o.sch_Single_Count(1); };
    // Rounding comes before the range check: 3600000.5 becomes 3600000 and is kept, while
    // 3600001.5 becomes 3600002 and leaves the previous 123.
    auto delay = [](const Oscilloscope& o) { return o.sch_Delay_time(1); };
    // Level and hysteresis are not rounded, so -99999.5 lies just outside the range and is
    // refused, and "nan" is refused as well. For the hysteresis, "-0" is accepted and stores 0,
    // since zero is inside its range, unlike the volts.
    auto level = [](const Oscilloscope& o) { return o.sch_Trigger_Value(1); };
    auto hysteresis = [](const Oscilloscope& o) { return o.sch_Threshold_Value(1); };
    // Position rounds halves to even: 16.5 stores 16, while 17.5 becomes 18 and leaves the
    // previous 8.
    auto position = [](const Oscilloscope& o) { return o.sch_Position_div; };
    const Case cases[] = {
        // ground position: 0 .. 7, anything else 0 (not the previous value)
        {"TB_GND_div_0", "7", gnd, 7},
        {"TB_GND_div_0", "0", gnd, 0},
        {"TB_GND_div_0", "3", gnd, 3},
        {"TB_GND_div_0", "8", gnd, 0},
        {"TB_GND_div_0", "-1", gnd, 0},
        {"TB_GND_div_0", "6.5", gnd, 6},
        {"TB_GND_div_0", "5.5", gnd, 6},
        {"TB_GND_div_0", "7.5", gnd, 0},
        {"TB_GND_div_0", "", gnd, 0},
        {"TB_GND_div_0", "abc", gnd, 0},
        {"TB_GND_div_0", "5e-1", gnd, 0},
        {"TB_GND_div_0", "3E0", gnd, 3},
        {"TB_GND_div_0", "4294967299", gnd, 0},
        // volts per division: -99999 .. 99999 but not 0, unrounded; else the previous 2.5
        {"TB_Volt_div_0", "99999", volts, 99999},
        {"TB_Volt_div_0", "-99999", volts, -99999},
        {"TB_Volt_div_0", "99999.01", volts, 2.5},
        {"TB_Volt_div_0", "-100000", volts, 2.5},
        {"TB_Volt_div_0", "0", volts, 2.5},
        {"TB_Volt_div_0", "-0", volts, 2.5},
        {"TB_Volt_div_0", "-2.5", volts, -2.5},
        {"TB_Volt_div_0", "49.5", volts, 49.5},
        {"TB_Volt_div_0", "1e2", volts, 100},
        {"TB_Volt_div_0", "1e400", volts, 2.5},
        {"TB_Volt_div_0", "", volts, 2.5},
        {"TB_Volt_div_0", "2,5", volts, 2.5},
        {"TB_Volt_div_0", " 0.125 ", volts, 0.125},
        // single count: 1 .. 9999, halves to even, else the previous 7
        {"TB_Single_Count_0", "1", count, 1},
        {"TB_Single_Count_0", "9999", count, 9999},
        {"TB_Single_Count_0", "0", count, 7},
        {"TB_Single_Count_0", "10000", count, 7},
        {"TB_Single_Count_0", "49.5", count, 50},
        {"TB_Single_Count_0", "100.5", count, 100},
        {"TB_Single_Count_0", "101.5", count, 102},
        {"TB_Single_Count_0", "0.5", count, 7},
        {"TB_Single_Count_0", "1e3", count, 1000},
        {"TB_Single_Count_0", "", count, 7},
        {"TB_Single_Count_0", "x1", count, 7},
        {"TB_Single_Count_0", "2147483648", count, 7},
        // hold time: 0 .. 3600000 ms, else the previous 123
        {"TB_Delay_time_0", "0", delay, 0},
        {"TB_Delay_time_0", "3600000", delay, 3600000},
        {"TB_Delay_time_0", "3600001", delay, 123},
        {"TB_Delay_time_0", "3600000.5", delay, 3600000},
        {"TB_Delay_time_0", "3600001.5", delay, 123},
        {"TB_Delay_time_0", "-1", delay, 123},
        {"TB_Delay_time_0", "3.6e6", delay, 3600000},
        {"TB_Delay_time_0", "1e10", delay, 123},
        {"TB_Delay_time_0", "", delay, 123},
        {"TB_Delay_time_0", "ms", delay, 123},
        // trigger level and hysteresis: -99999 .. 99999, 0 allowed, else the previous value
        {"TB_Trigger_Value_0", "0", level, 0},
        {"TB_Trigger_Value_0", "-99999", level, -99999},
        {"TB_Trigger_Value_0", "-99999.5", level, 1.5},
        {"TB_Trigger_Value_0", "1.25E1", level, 12.5},
        {"TB_Trigger_Value_0", "", level, 1.5},
        {"TB_Trigger_Value_0", "nan", level, 1.5},
        {"TB_Threshold_Value_0", "99999", hysteresis, 99999},
        {"TB_Threshold_Value_0", "100000", hysteresis, 0.25},
        {"TB_Threshold_Value_0", "-0", hysteresis, 0},
        {"TB_Threshold_Value_0", "a", hysteresis, 0.25},
        // trigger position: 0 .. 17, else the previous 8
        {"TB_Position_div", "17", position, 17},
        {"TB_Position_div", "0", position, 0},
        {"TB_Position_div", "18", position, 8},
        {"TB_Position_div", "-1", position, 8},
        {"TB_Position_div", "16.5", position, 16},
        {"TB_Position_div", "17.5", position, 8},
        {"TB_Position_div", "", position, 8},
        {"TB_Position_div", "1e1", position, 10},
    };
    // Each case opens a fresh dialog on a freshly reset model, so no case depends on another; the
    // field is found by object name, the first channel's boxes ending in "_0".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- \"" + c.text + "\"");
        ResetModel();
        FormGraphSetting& d = Open();
        auto* box = d.findChild<QLineEdit*>(c.field);
        ASSERT_NE(box, nullptr);
        // setText puts the raw text in without keystrokes, so blanks, letters and exponents reach
        // the check that OK runs.
        box->setText(QString::fromUtf8(c.text));
        d.Bt_OK->click();
        EXPECT_EQ(c.member(*osc), c.stored);
        // The closed dialog is deleted before the next round opens another.
        testsupport::RunDeferredDeletes();
    }
}

TEST_F(GraphSettingTest, TimePerDivisionIsReadInTheChosenUnit) {
    // stored_ms is in milliseconds: sec entries are multiplied by 1000 (2.5 gives 2500), min
    // entries by 60000 (0.5 gives 30000, 0.00016 gives 9.6, rounded to 10). Ms entries round
    // halves to even, so 1.5 and 2.5 both store 2, and 0.4 rounds to 0 and is refused. 86400000 ms
    // is the top in every unit: 86400 sec and 1440 min reach it, 86400.001 sec passes it.
    struct Case {
        int unit;
        const char* text;
        int32_t stored_ms;
        // The chosen unit is stored even when the time entry is refused.
        int32_t stored_unit;
    };
    // The model holds 1000 ms shown in sec. An invalid entry stores the stored time in the chosen
    // unit again: 1000 ms, or 1002 ms after the round trip through 0.0167 min.
    const Case cases[] = {
        {0, "1.5", 2, 0},
        {0, "2.5", 2, 0},
        {0, "1", 1, 0},
        {0, "0.4", 1000, 0},
        {0, "86400000", 86400000, 0},
        {0, "86400001", 1000, 0},
        {0, "", 1000, 0},
        {0, "1e3", 1000, 0},
        {0, "2147483648", 1000, 0},
        {1, "0.001", 1, 1},
        {1, "86400", 86400000, 1},
        {1, "0.0005", 1000, 1},
        {1, "2.5", 2500, 1},
        {1, "86400.001", 1000, 1},
        {2, "0.00016", 10, 2},
        {2, "1440", 86400000, 2},
        {2, "0.00015", 1002, 2},
        {2, "0.5", 30000, 2},
        {2, "abc", 1002, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit) + " <- \"" + c.text + "\"");
        ResetModel();
        FormGraphSetting& d = Open();
        // The unit is chosen before the text is typed, because choosing a unit rewrites the shown
        // text.
        ChooseUnit(c.unit);
        d.TB_time_div->setText(c.text);
        d.Bt_OK->click();
        EXPECT_EQ(osc->sch_time_div, c.stored_ms);
        EXPECT_EQ(osc->sch_time_div_unit, c.stored_unit);
        testsupport::RunDeferredDeletes();
    }
}

TEST_F(GraphSettingTest, UnitChoiceConvertsOnlyTheShownText) {
    FormGraphSetting& d = Open();
    ASSERT_EQ(d.TB_time_div->text(), "1");
    ChooseUnit(2);
    // 1000 ms in minutes is 0.01666..., shown to four decimals as "0.0167".
    EXPECT_EQ(d.TB_time_div->text(), "0.0167");
    ChooseUnit(0);
    // The conversion starts from the shown text, not the model: 0.0167 × 60000 gives 1002 ms.
    EXPECT_EQ(d.TB_time_div->text(), "1002");
    ChooseUnit(1);
    EXPECT_EQ(d.TB_time_div->text(), "1.002");
    // Only the text has changed; the model keeps 1000 ms in seconds until OK.
    EXPECT_EQ(osc->sch_time_div, 1000);
    EXPECT_EQ(osc->sch_time_div_unit, 1);

    // An invalid entry shows the stored time per division in the new unit.
    d.TB_time_div->setText("zero");
    // "zero" does not parse, so the conversion falls back to the stored 1000 ms and shows it in
    // the new unit.
    ChooseUnit(0);
    EXPECT_EQ(d.TB_time_div->text(), "1000");
    d.TB_time_div->setText("-5");
    ChooseUnit(2);
    EXPECT_EQ(d.TB_time_div->text(), "0.0167");

    d.TB_time_div->setText("0.0167");
    ChooseUnit(0);
    d.Bt_OK->click();
    // The rounded minute value carried into ms is what OK stores, along with the last unit chosen.
    EXPECT_EQ(osc->sch_time_div, 1002);
    EXPECT_EQ(osc->sch_time_div_unit, 0);
}

TEST_F(GraphSettingTest, OkStoresEveryControlRedrawsAndEnablesTheOwner) {
    testsupport::ColorPicks picks;
    FormGraphSetting& d = Open();
    // Changes go to index 1, model channel 2, while channel 1 stays as a control that OK must not
    // touch.
    d.CB_ch_Enable[1]->setChecked(false);
    d.CB_Trigger[1]->setChecked(true);
    d.RB_ch_Triggermode_S[1]->setChecked(true);
    d.RB_TriggerType_down[1]->setChecked(true);
    d.CB_Ch_Snapshot[1]->setChecked(true);
    d.RB_ch_value_type_max[1]->setChecked(true);
    // The colour seam answers the next pick with this value, so the line colour button takes it.
    picks.next = 0x00123456;
    d.Bt_LineColor[1]->click();
    d.RB_Rec_mode[1]->setChecked(true);
    d.RB_LogSaveFilePath[2]->setChecked(true);
    d.CB_LogSave_subFolder->setChecked(true);
    // Channel 1's colour is read before OK so the check shows that only the clicked button's
    // channel changed.
    const uint32_t untouched_colour = osc->sch_LineColor(1);

    d.Bt_OK->click();
    EXPECT_EQ(osc->sch_ch_Enable(2), 0);
    EXPECT_EQ(osc->sch_ch_Enable(1), 1);
    EXPECT_EQ(osc->sch_Trigger(2), 1);
    EXPECT_EQ(osc->sch_Triggermode(2), 1);
    // The "down" trigger type stores 1; "up" stores 0, as the out-of-set test shows.
    EXPECT_EQ(osc->sch_TriggerType(2), 1);
    EXPECT_EQ(osc->sch_Ch_Snapshot(2), 1);
    // The value type codes are std 0, min 1, max 2.
    EXPECT_EQ(osc->sch_value_type(2), 2);
    EXPECT_EQ(osc->sch_LineColor(2), 0x00123456u);
    EXPECT_EQ(osc->sch_LineColor(1), untouched_colour);
    EXPECT_EQ(osc->t_Recorder, 1);
    EXPECT_EQ(osc->t_LogSaveFilePath_mode, 2);
    EXPECT_EQ(osc->t_LogSave_subFolder, 1);
    // OK asks for exactly one redraw.
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(owner.isEnabled());
    testsupport::RunDeferredDeletes();
    // After OK the dialog deletes itself once deferred deletes run, which nulls the QPointer.
    EXPECT_TRUE(dialog.isNull());
}

// The controls of every page stand at their designed places on the tab control, to the pixel, in
// both directions; those in a frame with it.
TEST_F(GraphSettingTest, PagesHoldTheirControlsAtTheirDesignedPlacesOnTheTabControl) {
    FormGraphSetting& d = Open();
    // Positions are mapped up to the tab control, so the offsets of the page and any frames
    // between add up.
    const auto place_on_tabs = [&d](const QWidget* control) { return control->mapTo(d.SSTab1, QPoint(0, 0)); };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Each page is made current before its controls are measured.
        d.SSTab1->setCurrentIndex(i);
        const std::pair<const QWidget*, QPoint> designed[] = {
            {d.FrameFunction[i], {90, 435}},
            {d.CB_ch_Enable[i], {240, 405}},
            {d.findChild<QWidget*>(QStringLiteral("Picture1_%1").arg(i)), {90, 435}},
            {d.TB_GND_div[i], {90 + 2550, 435 + 735}},
        };
        // The ground box lies inside the function frame, so its expected twips are the frame's
        // corner plus its own offset.
        for (const auto& [control, twips] : designed) {
            ASSERT_NE(control, nullptr);
            // Width and height are zero so only the conversion of the top-left corner is compared.
            EXPECT_EQ(place_on_tabs(control), ui::TwipsRect(twips.x(), twips.y(), 0, 0).topLeft())
                << control->objectName().toStdString();
        }
    }
    d.SSTab1->setCurrentIndex(6);
    const std::pair<const char*, QPoint> conf[] = {
        {"Frame_SnapFolder", {105, 375}}, {"CB_LogSave_subFolder", {240, 1830}}, {"Frame_Recorder", {90, 2325}}};
    for (const auto& [name, twips] : conf) {
        const QWidget* control = d.findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(place_on_tabs(control), ui::TwipsRect(twips.x(), twips.y(), 0, 0).topLeft()) << name;
    }
}

// Every channel's snapshot box stands in its frame at the same place, channel 1's too, and
// nothing covers it; on channel 1's tab a click on the trigger direction "↓" chooses it, and a
// click on the box switches snapshots on.
TEST_F(GraphSettingTest, SnapshotBoxStandsAlikeOnEveryChannelTab) {
    FormGraphSetting& d = Open();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        d.SSTab1->setCurrentIndex(i);
        QWidget* page = d.SSTab1->widget(i);
        QCheckBox* box = d.CB_Ch_Snapshot[i];
        EXPECT_EQ(box->parentWidget(), d.FrameFunction[i]);
        EXPECT_EQ(box->pos(), QPoint(195, 191));
        // childAt at the box's centre must return the box itself, so no sibling widget lies over
        // it.
        EXPECT_EQ(page->childAt(box->mapTo(page, box->rect().center())), box) << "nothing covers the box";
    }
    d.SSTab1->setCurrentIndex(0);
    QWidget* page = d.SSTab1->widget(0);
    // A click where the user sees a control's middle goes to whatever lies on top there.
    const auto click = [page](QWidget* control) {
        const QPoint at = control->mapTo(page, control->rect().center());
        QWidget* hit = page->childAt(at);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(page, at));
    };
    click(d.RB_TriggerType_down[0]);
    click(d.CB_Ch_Snapshot[0]);
    d.Bt_OK->click();
    // Trigger type 1 is "down"; snapshots on stores 1.
    EXPECT_EQ(osc->sch_TriggerType(1), 1);
    EXPECT_EQ(osc->sch_Ch_Snapshot(1), 1);
}

// The captions below the tabs show their whole texts clear of the boxes beside them: where the
// substitute font makes one too wide for its place ("Position" beside its box), it moves left
// just far enough.
TEST_F(GraphSettingTest, CaptionsBelowTheTabsStandClearOfTheirBoxes) {
    FormGraphSetting& d = Open();
    const std::pair<const char*, QPoint> designed[] = {
        {"Trigger", {405, 4215}}, {"Position", {405, 4380}}, {"Time/div", {3390, 4245}}};
    // Only the dialog's direct children are searched, and a caption is found by its exact text.
    const QList<QLabel*> labels = d.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const auto& [caption, twips] : designed) {
        SCOPED_TRACE(caption);
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [caption = caption](const QLabel* l) { return l->text() == caption; });
        ASSERT_NE(found, labels.end());
        const QRect place = (*found)->geometry();
        const QPoint design = ui::TwipsRect(twips.x(), twips.y(), 0, 0).topLeft();
        // The label must be at least as wide as its text's advance, so the whole caption shows.
        EXPECT_GE(place.width(), (*found)->fontMetrics().horizontalAdvance((*found)->text()));
        EXPECT_EQ(place.y(), design.y());
        // A caption may only move left of its designed x, never right, and its y never changes.
        EXPECT_LE(place.x(), design.x());
        // A caption left at its designed x needs no further proof. One moved left must touch a
        // control if shifted one pixel right, which shows it moved no further than needed.
        bool blocked_on_the_right = place.x() == design.x();
        for (const QWidget* control : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Other labels are not obstacles; only controls are checked for overlap.
            if (qobject_cast<const QLabel*>(control) != nullptr) continue;
            EXPECT_FALSE(control->geometry().intersects(place)) << control->objectName().toStdString();
            blocked_on_the_right = blocked_on_the_right || control->geometry().intersects(place.translated(1, 0));
        }
        EXPECT_TRUE(blocked_on_the_right) << "moved further left than needed";
    }
}

TEST_F(GraphSettingTest, EveryOtherExitStoresNothingAndEnablesTheOwner) {
    // Cancel, Escape and the window's close each count as a non-OK exit.
    const std::function<void(FormGraphSetting&)> exits[] = {
        [](FormGraphSetting& d) { d.Bt_Cancell->click(); },
        [](FormGraphSetting& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](FormGraphSetting& d) { d.close(); },
    };
    for (const auto& exit : exits) {
        ResetModel();
        testsupport::ColorPicks picks;
        picks.next = 0x00ABCDEF;
        FormGraphSetting& d = Open();
        d.CB_ch_Enable[0]->setChecked(false);
        d.TB_Volt_div[0]->setText("9");
        // The click takes the seam's colour into the button only; the exit must keep it out of the
        // model.
        d.Bt_LineColor[0]->click();
        d.RB_Rec_mode[2]->setChecked(true);
        ChooseUnit(0);
        d.TB_time_div->setText("5");
        exit(d);
        EXPECT_EQ(osc->sch_ch_Enable(1), 1);
        EXPECT_EQ(osc->sch_Volt_div(1), 2.5);
        // The default colour is not known here, so only the absence of the picked one is checked.
        EXPECT_NE(osc->sch_LineColor(1), 0x00ABCDEFu);
        EXPECT_EQ(osc->t_Recorder, 0);
        // The unit change and the typed "5" are dropped too: 1000 ms in seconds remains.
        EXPECT_EQ(osc->sch_time_div, 1000);
        EXPECT_EQ(osc->sch_time_div_unit, 1);
        EXPECT_EQ(redraws, 0);
        EXPECT_TRUE(owner.isEnabled());
        testsupport::RunDeferredDeletes();
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(GraphSettingTest, EnterPressesNoButton) {
    FormGraphSetting& d = Open();
    d.TB_Volt_div[0]->setText("9");
    // In a dialog, Return in a line edit presses the default button; the dialog staying open with
    // 2.5 unchanged shows that neither OK nor Cancel reacts to it.
    QTest::keyClick(d.TB_Volt_div[0], Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(osc->sch_Volt_div(1), 2.5);
}

TEST_F(GraphSettingTest, CodesOutsideTheirSetShowADefinedChoice) {
    // Each code is outside its set: value type 3 shows as std, trigger mode 5 as A, type 7 as up,
    // enable 2 as unchecked. OK then stores 0 for each.
    osc->sch_value_type(1) = 3;
    osc->sch_Triggermode(1) = 5;
    osc->sch_TriggerType(1) = 7;
    osc->sch_ch_Enable(1) = 2;
    osc->t_Recorder = 5;
    osc->t_LogSaveFilePath_mode = -1;
    osc->t_LogSave_subFolder = 2;
    osc->sch_time_div_unit = 9;
    osc->sch_time_div = 250;
    FormGraphSetting& d = Open();
    EXPECT_TRUE(d.RB_ch_value_type_std[0]->isChecked());
    EXPECT_TRUE(d.RB_ch_Triggermode_A[0]->isChecked());
    EXPECT_TRUE(d.RB_TriggerType_up[0]->isChecked());
    EXPECT_FALSE(d.CB_ch_Enable[0]->isChecked());
    // No recorder or path mode option matches, so none is checked, and OK leaves those two model
    // codes as they were (5 and -1).
    for (QRadioButton* option : d.RB_Rec_mode) EXPECT_FALSE(option->isChecked());
    for (QRadioButton* option : d.RB_LogSaveFilePath) EXPECT_FALSE(option->isChecked());
    EXPECT_FALSE(d.CB_LogSave_subFolder->isChecked());
    // Unit 9 falls back to ms, where the stored 250 shows unchanged and is stored again with unit
    // 0.
    EXPECT_EQ(d.Cmb_time_div_unit->currentText(), "ms");
    EXPECT_EQ(d.TB_time_div->text(), "250");

    d.Bt_OK->click();
    EXPECT_EQ(osc->sch_value_type(1), 0);
    EXPECT_EQ(osc->sch_Triggermode(1), 0);
    EXPECT_EQ(osc->sch_TriggerType(1), 0);
    EXPECT_EQ(osc->sch_ch_Enable(1), 0);
    EXPECT_EQ(osc->t_Recorder, 5);
    EXPECT_EQ(osc->t_LogSaveFilePath_mode, -1);
    EXPECT_EQ(osc->t_LogSave_subFolder, 0);
    EXPECT_EQ(osc->sch_time_div, 250);
    EXPECT_EQ(osc->sch_time_div_unit, 0);
}

TEST_F(GraphSettingTest, CancelledColourChoiceChangesNothing) {
    testsupport::ColorPicks picks;
    FormGraphSetting& d = Open();
    const uint32_t before = d.Bt_LineColor[3]->backColor();
    d.Bt_LineColor[3]->click();
    // The picker is shown once but yields no colour, so the button keeps the colour it had.
    EXPECT_EQ(picks.shown, 1);
    EXPECT_EQ(d.Bt_LineColor[3]->backColor(), before);
    d.Bt_OK->click();
    // Button index 3 belongs to model channel 4.
    EXPECT_EQ(osc->sch_LineColor(4), before);
}

TEST_F(GraphSettingTest, ResetAsksThenRestoresTheDefaultsAtOnce) {
    testsupport::MessageBoxes boxes;
    // Non-default values are set before opening so the reset visibly changes them.
    osc->sch_time_div = 5;
    osc->sch_time_div_unit = 0;
    osc->t_Recorder = 2;
    FormGraphSetting& d = Open();
    d.TB_Volt_div[0]->setText("42");

    // A cancelled confirmation leaves both the model and the typed "42" as they were.
    boxes.answers = {win::vbCancel};
    d.Bt_Reset->click();
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt, QStringLiteral("オシロの設定を初期化します。\r\nよろしいですか？"));
    EXPECT_EQ(boxes.calls[0].style, win::vbOKCancel | win::vbExclamation);
    EXPECT_EQ(boxes.calls[0].title, "Brivane Ver1.13");
    EXPECT_EQ(osc->sch_time_div, 5);
    EXPECT_EQ(d.TB_Volt_div[0]->text(), "42");

    // After OK to the confirmation a completion box follows, so this round adds two calls; the
    // completion box's answer undoes nothing.
    boxes.answers = {win::vbOK, win::vbCancel};
    d.Bt_Reset->click();
    ASSERT_EQ(boxes.calls.size(), 3u);
    EXPECT_EQ(boxes.calls[2].prompt, QStringLiteral("初期化を完了しました\r\n"));
    EXPECT_EQ(boxes.calls[2].style, win::vbOKCancel);
    EXPECT_EQ(boxes.calls[2].title, "Brivane Ver1.13");
    // The defaults are written into the model at once, without OK.
    EXPECT_EQ(osc->sch_time_div, 1000);
    EXPECT_EQ(osc->t_Recorder, 0);
    EXPECT_EQ(osc->sch_Volt_div(1), 1.0);
    // The dialog is refilled from the restored model, replacing the typed text.
    EXPECT_EQ(d.TB_Volt_div[0]->text(), "1");
    EXPECT_EQ(d.Cmb_time_div_unit->currentText(), "sec");
    EXPECT_TRUE(d.RB_Rec_mode[0]->isChecked());
    // A reset asks for no redraw.
    EXPECT_EQ(redraws, 0);

    // The defaults stay in the model when the dialog is then cancelled.
    d.Bt_Cancell->click();
    EXPECT_EQ(osc->sch_time_div, 1000);
    EXPECT_EQ(osc->sch_Volt_div(1), 1.0);
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(GraphSettingTest, DroppedFolderFillsTheBoxAndOnlyOkStoresIt) {
    const testsupport::TempFolder dir;
    const std::string root = dir.Path().string();
    // The temp folder holds one file so a file can be dropped as well as folders.
    std::ofstream(root + "/shot.bmp") << "x";
    osc->t_LogSaveFilePath = "/before";
    FormGraphSetting& d = Open();
    d.SSTab1->setCurrentIndex(6);

    // A folder dropped on the path box fills it.
    EXPECT_TRUE(testsupport::DropPaths(d.TB_LogSaveFilePath, {root}));
    EXPECT_EQ(d.TB_LogSaveFilePath->text().toStdString(), root);
    // Plain text dropped on the folder picture is refused, and the box keeps its folder.
    EXPECT_FALSE(testsupport::DropText(d.Img_Log_save_folder, "/elsewhere"));
    EXPECT_EQ(d.TB_LogSaveFilePath->text().toStdString(), root);
    // Of several dropped paths the first is taken, here "/".
    EXPECT_TRUE(testsupport::DropPaths(d.Img_Log_save_folder_path, {"/", root}));
    EXPECT_EQ(d.TB_LogSaveFilePath->text(), "/");
    // A dropped file gives the folder it lies in, so the shot file yields the temp folder, not the
    // "/" after it.
    EXPECT_TRUE(testsupport::DropPaths(d.Img_Log_save_folder, {root + "/shot.bmp", "/"}));
    EXPECT_EQ(d.TB_LogSaveFilePath->text().toStdString(), root);
    // Drops change only the box; the model keeps its path until OK.
    EXPECT_EQ(osc->t_LogSaveFilePath, "/before");

    d.Bt_OK->click();
    EXPECT_EQ(osc->t_LogSaveFilePath, root);
}

// A folder whose name the settings file cannot keep is refused with a box; the folder the dialog
// showed goes back as it was, its bytes included.
TEST_F(GraphSettingTest, AFolderTheSettingsCannotKeepIsRefusedAndTheShownOneKeepsItsBytes) {
    const testsupport::TempFolder dir;
    ASSERT_TRUE(std::filesystem::create_directories(dir.Path("jörg")));
    // The model's path holds a raw escaped byte that is not valid UTF-8 on its own, so only an
    // exact byte round trip keeps it.
    osc->t_LogSaveFilePath = "/opt/h\xE9me/brivane";
    testsupport::MessageBoxes boxes;
    FormGraphSetting& d = Open();
    d.SSTab1->setCurrentIndex(6);

    // The drop is handled even though the name is refused; a box names the character and its code
    // point.
    EXPECT_TRUE(testsupport::DropPaths(d.TB_LogSaveFilePath, {dir.Path("jörg").string()}));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_TRUE(boxes.calls[0].prompt.startsWith(QStringLiteral("「ö」（U+00F6）は保存できない文字です。")));
    EXPECT_EQ(boxes.calls[0].title, QStringLiteral("Brivane Ver1.13"));
    d.Bt_OK->click();
    // OK after the refusal stores the earlier path with its bytes unchanged.
    EXPECT_EQ(osc->t_LogSaveFilePath, "/opt/h\xE9me/brivane");
}

}  // namespace
