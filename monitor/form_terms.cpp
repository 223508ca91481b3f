/*
 * Shows the terms of use with an agree option and a do-not-agree option. OK stays disabled until
 * agree is chosen, and OK records the choice in the settings object before hiding. Cancel hides
 * without recording anything. Each real hide emits hidden, which ends the wait of whoever showed
 * the window.
 */
#include "monitor/form_terms.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "monitor/terms_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "settings/elm327_info.h"

namespace {
// Creates a captioned control, names it and places it by a rectangle in twips given as left, top,
// width and height.
template <typename Control>
Control* Make(QWidget* parent, const char* name, const QString& caption, QRect twips) {
    auto* control = new Control(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    ui::PlaceTwips(control, twips.x(), twips.y(), twips.width(), twips.height());
    return control;
}
}  // namespace

Formterms::Formterms(ELM327_Info& device)
    : QWidget(nullptr),
      RT_terms_of_use(new QTextEdit(this)),
      RB_Enable{Make<QRadioButton>(this, "RB_Enable_0", QStringLiteral("同意します"), {300, 4575, 1500, 255}),
                Make<QRadioButton>(this, "RB_Enable_1", QStringLiteral("同意しません"), {300, 4950, 1485, 255})},
      Bt_agree{Make<QPushButton>(this, "Bt_agree_0", QStringLiteral("OK"), {3180, 4800, 1515, 435}),
               Make<QPushButton>(this, "Bt_agree_1", QStringLiteral("キャンセル"), {5085, 4800, 1515, 435})},
      device_(device) {
    setObjectName(QStringLiteral("Formterms"));
    ui::SetClientSizeTwips(this, 6690, 5385, ui::Border::Sizable);
    ui::CenterWhenFirstShown(this, nullptr);

    RT_terms_of_use->setObjectName(QStringLiteral("RT_terms_of_use"));
    ui::PlaceTwips(RT_terms_of_use, 60, 60, 6555, 4320);
    RT_terms_of_use->setHtml(resources::TermsOfUseHtml());
    ui::SetLocked(RT_terms_of_use, true);

    // Do-not-agree starts checked and OK disabled; the toggled connection then keeps OK enabled
    // exactly while agree is checked.
    RB_Enable[1]->setChecked(true);
    Bt_agree[0]->setEnabled(false);
    connect(RB_Enable[0], &QRadioButton::toggled, Bt_agree[0], &QPushButton::setEnabled);
    connect(Bt_agree[0], &QPushButton::clicked, this, [this] {
        // Stores 1 when agree is checked and 0 otherwise, then hides, which emits hidden.
        device_.t_TERMS_OF_USE = RB_Enable[0]->isChecked() ? 1 : 0;
        hide();
    });
    // Cancel leaves t_TERMS_OF_USE unchanged.
    connect(Bt_agree[1], &QPushButton::clicked, this, &QWidget::hide);
}

void Formterms::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimising also hides the window for a moment; only a real hide ends the wait.
    if (!isVisible()) emit hidden();
}
