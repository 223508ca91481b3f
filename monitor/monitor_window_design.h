#pragma once
#include <QString>
#include <QWidget>
#include <cstdint>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
namespace ui {
class PictureButton;
}

// What the designs of every monitor window (the channel panels and the oscilloscope window)
// share: a fixed window whose client area lies below a menu bar, the three menus, and the controls
// of the connection (connect and disconnect buttons, device list, hardware, status, bit-rate and
// comment boxes) with their design texts and tooltips. The derived design places those controls
// and adds its own. Nothing here reacts to the user.
class MonitorWindowDesign : public QWidget {
    Q_OBJECT
public:
    // The window's client area, below the menu bar; every control lies on it.
    QWidget* ClientArea() const { return client_; }

    // Menus. The settings import and export entries are hidden; only FormView_8ch gives them work.
    QMenuBar* MenuBar;
    QMenu* menu_file;
    QAction* menu_file_import;
    QMenu* menu_file_export;
    QAction* menu_file_export_csv;
    QAction* menu_file_export_excel;
    QAction* menu_file_close;
    QMenu* menu_tool;
    QAction* menu_common_setting;
    QAction* menu_opt_function1;
    QAction* menu_opt_function2 = nullptr;  // the oscilloscope settings, on the oscilloscope window only
    QMenu* menu_help;
    QAction* menu_help_version;

    ui::PictureButton* Pic_Connect;
    ui::PictureButton* Pic_Disconnect;
    QComboBox* Cmb_Serect_Device;
    QLineEdit* TB_ODB_Hard_Version;
    QLineEdit* TB_Status;
    QLineEdit* TB_Protocol;
    QLineEdit* TB_LogComment;

    // Shows or hides the three top menus with their access keys.
    void SetMenusShown(bool shown);

    // The tooltip of the bit-rate box and its caption.
    static const QString kProtocolTip;

protected:
    struct Look {
        QString name;  // the window's object name
        bool minimize_button;
        std::uint32_t window_back;  // 0x00BBGGRR
        std::uint32_t device_list_back, device_list_text;
        bool oscilloscope_settings;  // the Tools menu offers the oscilloscope settings
    };
    explicit MonitorWindowDesign(const Look& look);

    // Gives the client area its designed size (twips) and the window its fixed size around it.
    void SetClientSizeTwips(int width, int height);

private:
    void BuildMenus(bool oscilloscope_settings);
    void BuildConnectionControls(const Look& look);

    QWidget* client_;
};
