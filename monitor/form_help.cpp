/*
 * Builds the help window and puts one numbered help text into it. The constructor lays out a
 * read-only text view that always shows its vertical scroll bar, and an OK button that only hides
 * the window, so one instance is kept and reused. Show_Help gets that instance through its loader,
 * brings it to the front and replaces its text.
 */
#include "monitor/form_help.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "monitor/help_texts.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "settings/elm327_info.h"

FormHelp::FormHelp(const ELM327_Info& device)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      TB_View(new QPlainTextEdit(this)),
      Bt_Close(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("FormHelp"));
    ui::SetClientSizeTwips(this, 6510, 4590, ui::Border::Fixed);

    TB_View->setObjectName(QStringLiteral("TB_View"));
    ui::PlaceTwips(TB_View, 75, 120, 6345, 3990);
    TB_View->setFrameShape(QFrame::NoFrame);
    TB_View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TB_View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::SetLocked(TB_View, true);

    Bt_Close->setObjectName(QStringLiteral("Bt_Close"));
    ui::PlaceTwips(Bt_Close, 5280, 4200, 1110, 345);
    // Closing hides the window rather than destroying it, so the same widget and its position
    // serve the next Show_Help.
    connect(Bt_Close, &QPushButton::clicked, this, &QWidget::hide);

    move(0, 0);
    setWindowTitle(QString::fromStdString(device.Application_title) + QStringLiteral("　　ヘルプ"));
}

namespace HelpWizard {

void Show_Help(int help_number, const std::function<FormHelp&()>& load_help) {
    // Numbers outside 1..3 return before the loader is called, so they never load the window.
    if (help_number < 1 || help_number > 3) return;
    FormHelp& help = load_help();
    help.show();
    help.raise();
    // The resource id is 100 + the number, so help 2 reads resource 102; a missing resource clears
    // the view instead of leaving the previous text.
    help.TB_View->setPlainText(resources::LoadResString(100 + help_number).value_or(QString()));
}

}  // namespace HelpWizard
