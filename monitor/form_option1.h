#pragma once
#include <array>
#include <functional>

#include "monitor/help_links.h"
#include "platform/ui/owned_dialog.h"

class FormView;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QShowEvent;

namespace ui {
class ColorButton;
class PictureButton;
class RowTabs;
}  // namespace ui

// The channel settings dialog: the definitions of channels 1 to 50 (on switch, identifier,
// position and length in the frame, scaling, sign conversion, comment, rounding, font size,
// colours, statistics), five channels to a tab. It fills its controls from the settings object
// when it is first shown and again when the user resizes it; OK stores all fifty definitions,
// shows the new look on the owner's channel panel at once and redraws the oscilloscope's
// background when that window is shown.
class FormOption1 : public ui::OwnedDialog {
    Q_OBJECT
public:
    static constexpr int kChannels = 50;
    template <class T>
    using PerChannel = std::array<T*, kChannels>;

    struct Links {
        HelpLinks help;
        // The oscilloscope window when it is loaded, else nullptr; never loads it.
        std::function<QWidget*()> find_scope_window;
        // Redraws the oscilloscope window's background from its model and the settings.
        std::function<void()> draw_scope_background;
    };

    FormOption1(FormView& owner, Links links);

    // Fills every control of the fifty channels from the settings object.
    void read_setting();

    // The owner: the current monitor window, whose settings object the dialog edits.
    FormView* obj_Form;

    // Ten tabs of five channels in two rows; channel n uses index n - 1 of every per-channel control.
    ui::RowTabs* SSTab1;
    PerChannel<QGroupBox> FrameCanSet;
    PerChannel<QCheckBox> CB_ch_on;
    PerChannel<QCheckBox> CB_Extend;
    PerChannel<QLineEdit> TB_CAN_ID;
    PerChannel<QLineEdit> TB_StartByte;
    PerChannel<QLineEdit> TB_StartBit;
    PerChannel<QLineEdit> TB_Length;
    PerChannel<QLineEdit> TB_multiply;
    PerChannel<QLineEdit> TB_addition;
    PerChannel<QLineEdit> TB_Comment;
    PerChannel<QRadioButton> RB_Conversion_a;
    PerChannel<QRadioButton> RB_Conversion_b;
    PerChannel<QRadioButton> RB_Conversion_c;
    PerChannel<QCheckBox> CB_round_On;
    PerChannel<QLineEdit> TB_round_value;
    PerChannel<QLineEdit> TB_Font_size;
    PerChannel<ui::ColorButton> Bt_FontColor_Dialog;
    PerChannel<ui::ColorButton> Bt_BackColor_Dialog;
    PerChannel<QCheckBox> CB_analysis;

    QPushButton* Bt_OK;
    QPushButton* Bt_Cancell;
    ui::PictureButton* Img_Help_Setting;

    // The tab that holds channel index i.
    static int TabOfChannel(int i);

protected:
    void showEvent(QShowEvent* event) override;
    // Only a resize that the user makes refills the controls; the program's own resizing and
    // placing keep the edits.
    void resizeEvent(QResizeEvent* event) override;
    void closing() override;

private:
    void BuildChannel(QWidget* page, int i);
    void ChooseColor(ui::ColorButton* button);
    void Bt_OK_Click();
    void ApplyToOwner();

    Links links_;
    PerChannel<QButtonGroup> conversion_;
    bool filled_ = false;
};
