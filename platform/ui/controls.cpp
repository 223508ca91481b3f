/*
 * Small helpers that set colours, check states, read-only state, text, length limits and tooltips
 * on Qt controls. Colours are written into a copy of the control's palette for each listed role in
 * every colour group, then set back as a whole. The length limit is a validator owned by the box
 * that follows the box's text through its textChanged signal.
 */
#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QTextDocument>
#include <QValidator>
#include <QWidget>

#include "platform/ui/color.h"

namespace ui {
namespace {
void SetRoles(QWidget* control, std::initializer_list<QPalette::ColorRole> roles, std::uint32_t bgr) {
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role : roles) palette.setColor(role, ToQColor(bgr));
    control->setPalette(palette);
}

// Judges each change against the text before it (the box already holds the change when asked).
class MaxLengthValidator : public QValidator {
public:
    // before_ starts at the box's current text and follows every change, so validate weighs each
    // proposal against the last text the box held.
    MaxLengthValidator(QLineEdit* box, int max) : QValidator(box), max_(max), before_(Characters(box->text())) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = Characters(text); });
    }

    State validate(QString& input, int&) const override {
        const qsizetype length = Characters(input);
        // Example: max 5 and a program-set text of 8: deleting to 7 passes (7 ≤ 8) and before_
        // becomes 7; typing back to 8 then fails.
        return length <= max_ || length <= before_ ? Acceptable : Invalid;
    }

private:
    // Counts code points, so a surrogate pair is one character.
    static qsizetype Characters(const QString& text) { return text.toUcs4().size(); }

    qsizetype max_;
    qsizetype before_;
};
}  // namespace

void SetBackColor(QWidget* control, std::uint32_t bgr) {
    SetRoles(control, {QPalette::Window, QPalette::Base, QPalette::Button}, bgr);
    // Without auto-fill the Window role would not be painted behind the control.
    control->setAutoFillBackground(true);
}

void SetForeColor(QWidget* control, std::uint32_t bgr) {
    SetRoles(control, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, bgr);
}

void SetCheckValue(QCheckBox* box, int value) {
    // Tristate is off, so clicks only toggle between the two states the settings know.
    box->setTristate(false);
    box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
}

int CheckValue(const QCheckBox* box) { return box->checkState() == Qt::Checked ? 1 : 0; }

// Set as a property, so any widget with a readOnly property takes it.
void SetLocked(QWidget* text_box, bool locked) { text_box->setProperty("readOnly", locked); }

void ShowText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

void SetMaxLength(QLineEdit* box, int max) { box->setValidator(new MaxLengthValidator(box, max)); }

void SetToolTip(QWidget* control, const QString& text) {
    // Text Qt would take for markup is turned into escaped, unwrapped HTML so it shows literally.
    control->setToolTip(Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text);
}

}  // namespace ui
