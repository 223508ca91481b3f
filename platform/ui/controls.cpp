#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QPalette>
#include <QTextDocument>
#include <QWidget>

#include "platform/ui/color.h"

namespace ui {
namespace {
void SetRoles(QWidget* control, std::initializer_list<QPalette::ColorRole> roles, std::uint32_t bgr) {
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role : roles) palette.setColor(role, ToQColor(bgr));
    control->setPalette(palette);
}
}  // namespace

void SetBackColor(QWidget* control, std::uint32_t bgr) {
    SetRoles(control, {QPalette::Window, QPalette::Base, QPalette::Button}, bgr);
    control->setAutoFillBackground(true);
}

void SetForeColor(QWidget* control, std::uint32_t bgr) {
    SetRoles(control, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, bgr);
}

void SetCheckValue(QCheckBox* box, int value) {
    box->setTristate(false);
    box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
}

int CheckValue(const QCheckBox* box) { return box->checkState() == Qt::Checked ? 1 : 0; }

void SetLocked(QWidget* text_box, bool locked) { text_box->setProperty("readOnly", locked); }

void SetToolTip(QWidget* control, const QString& text) {
    control->setToolTip(Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text);
}

}  // namespace ui
