#pragma once
#include <QWidget>
#include <array>

class ELM327_Info;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The terms-of-use dialog shown at the first start. OK, enabled only while "同意します" is
// chosen, stores the acceptance in the start-up's settings object and hides the dialog; Cancel
// and the close box hide it and store nothing.
class Formterms : public QWidget {
    Q_OBJECT
public:
    explicit Formterms(ELM327_Info& device);

    QTextEdit* RT_terms_of_use;
    std::array<QRadioButton*, 2> RB_Enable;
    std::array<QPushButton*, 2> Bt_agree;

signals:
    // The dialog was hidden or closed: the start-up's wait is over.
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    ELM327_Info& device_;
};
