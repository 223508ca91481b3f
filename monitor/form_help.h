#pragma once
#include <QWidget>
#include <functional>

class ELM327_Info;
class QPlainTextEdit;
class QPushButton;

// The help window: a top-most window that shows one help text. Constructing it is loading it:
// it takes its caption from the settings object of the current monitor window and moves to the
// top-left corner of the screen; afterwards it is only shown and hidden, so it stays where the
// user leaves it.
class FormHelp : public QWidget {
    Q_OBJECT
public:
    explicit FormHelp(const ELM327_Info& device);

    QPlainTextEdit* TB_View;
    QPushButton* Bt_Close;
};

namespace HelpWizard {

// Shows help text 1 (common settings) or 2 (channel settings) in the help window, replacing
// what it showed; 3 is reserved and shows the window empty; any other number does nothing.
// load_help answers the help window, loading it first when it is not loaded.
void Show_Help(int help_number, const std::function<FormHelp&()>& load_help);

}  // namespace HelpWizard
