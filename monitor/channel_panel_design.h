#pragma once
#include <QWidget>
#include <vector>

#include "monitor/panel_layout.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
namespace ui {
class PictureButton;
}

// A channel panel as designed: its controls at their places with their colours, fonts, design
// texts and tooltips, and its menus, built from one of the six layouts. Nothing here reacts to
// the user; the panel's procedures come on top of it.
class ChannelPanelDesign : public QWidget {
    Q_OBJECT
public:
    explicit ChannelPanelDesign(const panel::Layout& layout);

    const panel::Layout& Layout() const { return layout_; }
    // The window's client area, below the menu bar; every control lies on it.
    QWidget* ClientArea() const { return client_; }

    // Menus. The import and export entries are hidden; only FormView_8ch gives them work.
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
    QMenu* menu_help;
    QAction* menu_help_version;

    ui::PictureButton* Pic_Connect;
    ui::PictureButton* Pic_Disconnect;
    QComboBox* Cmb_Serect_Device;
    QLineEdit* TB_ODB_Hard_Version;
    QLineEdit* TB_Status;
    QLineEdit* TB_Protocol;
    QLineEdit* TB_LogComment;

    // Per-channel controls, index i for the user's channel i + 1.
    std::vector<QLineEdit*> TB_View_Txt;
    std::vector<QLabel*> Lb_View_BackColor;
    std::vector<QLabel*> Lb_View_ch;
    std::vector<QLabel*> Lb_View_ch_MAX;
    std::vector<QLabel*> Lb_View_ch_MIN;
    std::vector<QLabel*> Lb_View_ch_Avg;
    std::vector<QWidget*> Pic_ReceiveLED;

    // Caption labels Label1(0) .. Label1(4); empty on the panels without them.
    std::vector<QLabel*> Label1;

    // Shows or hides the three top menus with their access keys.
    void SetMenusShown(bool shown);

    // The value label's font at a size in points; a size no font can take gives the design size.
    void SetValueFontSize(int i, int points);

private:
    void BuildMenus();
    void BuildSingleControls();
    void BuildCells();
    void BuildCaptionLabels();

    const panel::Layout& layout_;
    QWidget* client_;
};
