#pragma once
#include <QWidget>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
namespace ui {
class PictureButton;
}

namespace scope {

class ScreenView;

// The oscilloscope window as designed: its controls at their places with their colours, design
// texts and tooltips, and its menus. Nothing here reacts to the user; the window's procedures come
// on top of it.
class FormGraphDesign : public QWidget {
    Q_OBJECT
public:
    FormGraphDesign();

    // The window's client area, below the menu bar; every control lies on it.
    QWidget* ClientArea() const { return client_; }

    // Menus. The import and export entries are hidden, as on the channel panels that have no
    // work for them either.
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
    QAction* menu_opt_function2;
    QMenu* menu_help;
    QAction* menu_help_version;

    ui::PictureButton* Pic_Connect;
    ui::PictureButton* Pic_Disconnect;
    // Caption labels: 0 "通信速度", 1 "機器No.", 2 "機器情報", 3 "ステータス", 4 "コメント".
    std::array<QLabel*, 5> Label1;
    QLineEdit* TB_Status;
    QComboBox* Cmb_Serect_Device;
    QLineEdit* TB_ODB_Hard_Version;
    QLineEdit* TB_Protocol;
    QLineEdit* TB_LogComment;
    ScreenView* PIC_Graph;
    ui::PictureButton* PIC_ScreenCopy;
    ui::PictureButton* PIC_Snapshot;

    // Shows or hides the three top menus with their access keys.
    void SetMenusShown(bool shown);

private:
    void BuildMenus();
    void BuildControls();
    void BuildLabels();

    QWidget* client_;
};

}  // namespace scope
