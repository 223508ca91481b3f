#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "monitor/help_links.h"
#include "platform/ui/folder_drop.h"
#include "platform/ui/owned_dialog.h"

class FormView;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace ui {
class PictureButton;
}

// The common settings dialog: bus speed, silent mode, the view (a channel panel or the
// oscilloscope) and the data-log options. It fills its controls from the settings object when it
// is shown and stores them only on OK, which also switches the monitor window when another view
// was chosen.
class FormCommonSetting : public ui::OwnedDialog {
    Q_OBJECT
public:
    struct Links {
        HelpLinks help;
        // Shows the monitor window of a view (4, 8, 15, 21, 30 or 50 channels, 6 the oscilloscope),
        // loading it and running its set-up when it is shown for the first time. nullptr when the
        // program has no window for that view.
        std::function<FormView*(int32_t view)> show_view;
    };

    FormCommonSetting(FormView& owner, Links links);

    // Fills every control from the settings object.
    void read_setting();

    // The owner: the current monitor window, whose settings object the dialog edits.
    FormView* obj_Form;

    QGroupBox* Frame2;
    std::array<QRadioButton*, 9> RB_BitRate;
    QLabel* Label6;
    QLabel* Label9;
    QGroupBox* Frame7;
    std::array<QRadioButton*, 7> RB_ViewCh;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> RB_Silent_Mode;
    QLabel* Label7;
    QGroupBox* Frame4;
    QCheckBox* CB_LogFile_Enable;
    QGroupBox* GB_LogSave_Format;
    std::array<QRadioButton*, 2> RB_LogSV_Format;
    QGroupBox* GB_Excel_Format;
    std::array<QRadioButton*, 2> RB_Excel_Format;
    QGroupBox* GB_LogSave_path;
    std::array<QRadioButton*, 3> RB_LogSaveFilePath;
    QLabel* Img_Log_save_folder_path;
    QLabel* Img_Log_save_folder;
    ui::FolderBox* TB_LogSaveFilePath;
    QLineEdit* TB_Excel_Status;
    QLineEdit* TB_Sampling;
    QCheckBox* CB_LogSave_subFolder;
    QPushButton* Bt_OK;
    QPushButton* Bt_Cancell;
    ui::PictureButton* Img_Help_Setting;

    // The views of RB_ViewCh(0) .. (6) and the value-font size each channel panel starts with.
    static constexpr std::array<int32_t, 7> kViews = {4, 8, 15, 21, 30, 50, 6};
    static int32_t DefaultFontSize(int32_t view);

protected:
    void showEvent(QShowEvent* event) override;
    void closing() override;

private:
    void BuildBusAndView();
    void BuildLog();
    void Set_LogControls_Enabled(int32_t state);
    void Bt_OK_Click();
    // Hides the owner and shows the window of the view in its place; false when the program has
    // no window for that view, which leaves the owner shown.
    bool SwitchView(int32_t view);

    Links links_;
    QButtonGroup* bit_rate_;
    QButtonGroup* view_;
    QButtonGroup* silent_;
    QButtonGroup* log_format_;
    QButtonGroup* excel_format_;
    QButtonGroup* folder_mode_;
    bool filled_ = false;
};
