#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/ui/folder_drop.h"
#include "platform/ui/owned_dialog.h"

class ELM327_Info;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class ColorButton;
}

namespace scope {
class Oscilloscope;
}

// The oscilloscope settings dialog: the six channels' traces, scales, triggers and value kinds,
// the trigger position, the time per division with its display unit, the recorder mode and the
// capture folder. It fills its controls from the model when it opens and writes them back only on
// OK, which also redraws the oscilloscope's background; the reset button restores the model's
// defaults at once. Open it with showOverOwner() from the oscilloscope window's menu.
class FormGraphSetting : public ui::OwnedDialog {
    Q_OBJECT
public:
    static constexpr int kChannels = 6;
    template <class T>
    using PerChannel = std::array<T*, kChannels>;

    // owner is the oscilloscope window; draw_Graph_zero redraws its background from the model and
    // the settings.
    FormGraphSetting(QWidget& owner, scope::Oscilloscope& OscilloDB, const ELM327_Info& device,
                     std::function<void()> draw_Graph_zero);

    // Fills every control from the model.
    void read_setting();

    // Tabs "Ch 1" .. "Ch 6" and "Conf"; channel n uses index n - 1 of every per-channel control.
    QTabWidget* SSTab1;
    PerChannel<QGroupBox> FrameFunction;
    PerChannel<QCheckBox> CB_ch_Enable;
    PerChannel<ui::ColorButton> Bt_LineColor;
    PerChannel<QLineEdit> TB_GND_div;
    PerChannel<QLineEdit> TB_Volt_div;
    PerChannel<QRadioButton> RB_ch_value_type_std, RB_ch_value_type_min, RB_ch_value_type_max;
    PerChannel<QCheckBox> CB_Trigger;
    PerChannel<QRadioButton> RB_ch_Triggermode_A, RB_ch_Triggermode_S;
    PerChannel<QLineEdit> TB_Single_Count;
    PerChannel<QLineEdit> TB_Delay_time;
    PerChannel<QLineEdit> TB_Trigger_Value;
    PerChannel<QRadioButton> RB_TriggerType_up, RB_TriggerType_down, RB_TriggerType_both;
    PerChannel<QLineEdit> TB_Threshold_Value;
    PerChannel<QCheckBox> CB_Ch_Snapshot;

    std::array<QRadioButton*, 3> RB_LogSaveFilePath;
    QLabel* Img_Log_save_folder_path;
    QLabel* Img_Log_save_folder;
    ui::FolderBox* TB_LogSaveFilePath;
    QCheckBox* CB_LogSave_subFolder;
    std::array<QRadioButton*, 3> RB_Rec_mode;

    QLineEdit* TB_Position_div;
    QLineEdit* TB_time_div;
    QComboBox* Cmb_time_div_unit;
    QPushButton* Bt_Reset;
    QPushButton* Bt_OK;
    QPushButton* Bt_Cancell;

private:
    struct ChannelGroups {
        QButtonGroup* value_type;
        QButtonGroup* trigger_mode;
        QButtonGroup* trigger_type;
    };

    void BuildChannelTab(int index);
    void BuildConfTab();
    void BuildTimeBase();

    void Bt_OK_Click();
    void Bt_Reset_Click();
    void Bt_LineColor_Click(int index);
    void Cmb_time_div_unit_Click();

    // The time per division entered, read in a unit (0 ms, 1 sec, 2 min); an entry that is no
    // valid time in that unit gives the stored time per division expressed in it.
    double TimeDivIn(int unit) const;

    scope::Oscilloscope& OscilloDB_;
    const ELM327_Info& device_;
    std::function<void()> draw_Graph_zero_;
    std::array<ChannelGroups, kChannels> groups_{};
    QButtonGroup* rec_mode_group_;
    QButtonGroup* folder_mode_group_;
    int32_t time_div_unit_shown_ = 0;  // 0 ms, 1 sec, 2 min
};
