/*
 * Builds the controls of the settings dialogs: each Add function creates a widget under its
 * parent, names it and places it from twip coordinates, or at its natural size when no width is
 * given. AddFolderChoice puts three options, two pictures and a folder box together into one
 * choice whose box takes folders dropped on any of its parts. KeepOptionsApart, run once a
 * window's controls exist, narrows check boxes and options that overlap a clickable sibling, using
 * TakesClicks and ContentSize. SelectOption and ColorButton keep option selection and a button's
 * colour in step with their widgets.
 */
#include "platform/ui/dialog_controls.h"

#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/folder_drop.h"
#include "platform/ui/frame.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "platform/ui/storable_text.h"

namespace ui {
namespace {

template <class Control>
Control* Placed(Control* control, const QString& name, int left, int top, int width, int height) {
    control->setObjectName(name);
    // A width of zero or less keeps the control's adjusted size and takes only its top-left corner
    // from the twips; otherwise all four values are converted.
    if (width > 0) {
        PlaceTwips(control, left, top, width, height);
    } else {
        control->adjustSize();
        control->move(TwipsToPixels(left), TwipsToPixels(top));
    }
    return control;
}

QLabel* AddPicture(QWidget* parent, const QString& name, int picture, int left, int top, int width, int height) {
    QLabel* label = Placed(new QLabel(parent), name, left, top, width, height);
    label->setPixmap(QPixmap::fromImage(LoadResPicture(picture)));
    return label;
}

// Any button, line edit, combo box, scroll area or picture button counts; a plain QLabel does not.
bool TakesClicks(const QWidget& control) {
    return qobject_cast<const QAbstractButton*>(&control) != nullptr ||
           qobject_cast<const QLineEdit*>(&control) != nullptr || qobject_cast<const QComboBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(&control) != nullptr ||
           qobject_cast<const PictureButton*>(&control) != nullptr;
}

// The least size that shows a check box's or an option's indicator and whole text.
QSize ContentSize(const QAbstractButton& button) {
    const bool option = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QStyle& style = *button.style();
    // Metrics are asked with no style option. Example: indicator 13, spacing 4, text advance 60
    // and line height 16 give 77 by max(13, 16) = 16.
    const int indicator_width =
        style.pixelMetric(option ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &button);
    const int indicator_height =
        style.pixelMetric(option ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, &button);
    const int spacing = style.pixelMetric(option ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                          nullptr, &button);
    const QFontMetrics metrics = button.fontMetrics();
    return {indicator_width + spacing + metrics.horizontalAdvance(button.text()),
            std::max(indicator_height, metrics.height())};
}

}  // namespace

QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    return Placed(new QLabel(text, parent), QString(), left, top, width, height);
}

QLineEdit* AddTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    return Placed(new QLineEdit(parent), name, left, top, width, height);
}

QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                       int height) {
    auto* box = new QCheckBox(text, parent);
    box->setTristate(false);
    return Placed(box, name, left, top, width, height);
}

QRadioButton* AddOption(QWidget* parent, QButtonGroup* group, int id, const QString& name, const QString& text,
                        int left, int top, int width, int height) {
    auto* option = new QRadioButton(text, parent);
    group->addButton(option, id);
    return Placed(option, name, left, top, width, height);
}

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height) {
    return Placed(new Frame(caption, parent), name, left, top, width, height);
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                       int height) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return Placed(button, name, left, top, width, height);
}

PictureButton* AddPictureButton(QWidget* parent, const QString& name, int picture, int left, int top, int width,
                                int height) {
    auto* button = Placed(new PictureButton(parent), name, left, top, width, height);
    button->setFace(LoadResPicture(picture));
    return button;
}

FolderChoice AddFolderChoice(QWidget* frame, QButtonGroup* group, const QString& title) {
    // Value-initialised, so any member left unset stays null.
    FolderChoice choice{};
    const QString modes[] = {QStringLiteral("実行ファイルのフォルダ内"), QStringLiteral("デスクトップ上"),
                             QStringLiteral("指定したフォルダ")};
    for (int k = 0; k < 3; ++k) {
        // Option k gets id k in the group, so the checked id is the mode's index 0 to 2; the
        // options stand 270 twips apart from 240 down.
        choice.options[static_cast<std::size_t>(k)] =
            AddOption(frame, group, k, QStringLiteral("RB_LogSaveFilePath_%1").arg(k), modes[k], 120, 240 + 270 * k);
    }
    choice.strip = AddPicture(frame, "Img_Log_save_folder_path", 204, 1800, 870, 2715, 195);
    choice.picture = AddPicture(frame, "Img_Log_save_folder", 203, 105, 1065, 285, 255);
    choice.box = Placed(new FolderBox(frame), "TB_LogSaveFilePath", 420, 1050, 4140, 255);
    // The same drop handling goes on the box and both pictures, so a folder dropped on any of them
    // fills the box.
    for (QWidget* target : {static_cast<QWidget*>(choice.box), static_cast<QWidget*>(choice.picture),
                            static_cast<QWidget*>(choice.strip)}) {
        SetToolTip(target, QStringLiteral("保存先のフォルダをドラッグ＆ドロップしてください"));
        FolderBox* box = choice.box;
        // The box is the connection's context, so drops stop reaching the handler once the box is
        // destroyed.
        QObject::connect(new FolderDrop(target), &FolderDrop::folderDropped, box, [box, title](const QString& folder) {
            // Only a folder AcceptStorableText accepts under the given title is stored; any other
            // leaves the box unchanged.
            if (AcceptStorableText(folder, title)) box->setFolder(folder.toStdString());
        });
    }
    return choice;
}

void KeepOptionsApart(QWidget* window) {
    // findChildren searches the whole tree, so options inside frames are reached; each is compared
    // only with siblings under its own parent.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) == nullptr && qobject_cast<QRadioButton*>(button) == nullptr) continue;
        const QSize least = ContentSize(*button);
        for (const QWidget* neighbour : button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Re-read for each neighbour, so a cut made for one neighbour carries into the next
            // comparison.
            QRect box = button->geometry();
            const QRect other = neighbour->geometry();
            if (neighbour == button || !TakesClicks(*neighbour) || !box.intersects(other)) continue;
            // Cut the right side where the neighbour starts far enough right to leave the least
            // width, else the bottom where it starts low enough; otherwise the box stays. Example:
            // least width 77, box at x 10, neighbour at x 100: 90 ≥ 77, so the right edge becomes
            // 99.
            if (other.left() - box.left() >= least.width()) {
                box.setRight(other.left() - 1);
            } else if (other.top() - box.top() >= least.height()) {
                box.setBottom(other.top() - 1);
            }
            button->setGeometry(box);
        }
    }
}

// Turning input-method handling off leaves only direct key input.
void SetHalfWidthInput(QLineEdit* box) { box->setAttribute(Qt::WA_InputMethodEnabled, false); }

void SelectOption(QButtonGroup& group, int id) {
    // A known id checks its button; in an exclusive group that unchecks the rest.
    if (QAbstractButton* option = group.button(id)) {
        option->setChecked(true);
        return;
    }
    // An unknown id clears every option: an exclusive group will not let its checked button be
    // unchecked, so exclusivity is lifted for the clearing and then restored.
    const bool exclusive = group.exclusive();
    group.setExclusive(false);
    for (QAbstractButton* option : group.buttons()) option->setChecked(false);
    group.setExclusive(exclusive);
}

ColorButton::ColorButton(QWidget* parent, const QString& text) : QPushButton(text, parent) {
    setAutoDefault(false);
    // Paints the button with value_ from the start, so the stored value and its face agree.
    setBackColor(value_);
}

// Go through this so the stored value and the painted background always stay equal.
void ColorButton::setBackColor(std::uint32_t value) {
    value_ = value;
    SetBackColor(this, value);
}

}  // namespace ui
