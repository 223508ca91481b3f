#pragma once
#include <QPushButton>
#include <QString>
#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ui {

class FolderBox;
class PictureButton;

// Builders for the controls of the settings dialogs: each control is placed in twips inside its
// container and carries its control name as object name. A width of 0 sizes it to its text.
QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top, int width = 0, int height = 0);
QLineEdit* AddTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height);
QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width = 0,
                       int height = 0);
QRadioButton* AddOption(QWidget* parent, QButtonGroup* group, int id, const QString& name, const QString& text,
                        int left, int top, int width = 0, int height = 0);
QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height);
QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                       int height);

// A picture box used as a button, showing one of the program's pictures.
PictureButton* AddPictureButton(QWidget* parent, const QString& name, int picture, int left, int top, int width,
                                int height);

// The folder choice of the settings dialogs inside its frame: the options "実行ファイルのフォルダ内",
// "デスクトップ上" and "指定したフォルダ" (ids 0, 1, 2 in group) and the locked folder box
// TB_LogSaveFilePath with the folder picture Img_Log_save_folder before it and the strip
// Img_Log_save_folder_path above it. A folder dropped on any of the three goes into the box, unless
// a settings file cannot keep its name: a box titled `title` then says so.
struct FolderChoice {
    std::array<QRadioButton*, 3> options;
    QLabel* strip;
    QLabel* picture;
    FolderBox* box;
};
FolderChoice AddFolderChoice(QWidget* frame, QButtonGroup* group, const QString& title);

// Keeps the check boxes and options of a window from reaching under a neighbour that takes clicks
// (the substitute font sizes them larger than designed): where one runs into a control that starts
// to its right or below it, it ends just before that control, as long as its indicator and whole
// text still show there.
void KeepOptionsApart(QWidget* window);

// Number boxes take half-width input only: the input method stays off.
void SetHalfWidthInput(QLineEdit* box);

// Checks the option with this id, or clears the whole group for -1 (an exclusive group cannot
// otherwise return to having nothing selected).
void SelectOption(QButtonGroup& group, int id);

// A button that shows a colour as its face. It keeps the colour value exactly as given
// (0x00BBGGRR; a value with high bits set reads back unchanged) and shows its low three bytes.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent, const QString& text = QString());

    void setBackColor(std::uint32_t value);
    std::uint32_t backColor() const { return value_; }

private:
    std::uint32_t value_ = 0;
};

}  // namespace ui
