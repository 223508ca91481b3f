#include "platform/ui/storable_text.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <utility>

#include "common/cp932.h"
#include "platform/win/message_box.h"

namespace ui {
namespace {

QString OutsideCp932(const QString& text) {
    return QString::fromStdString(common::FirstCharacterOutsideCp932(text.toStdString()));
}

void TellUnstorable(const QString& character, const QString& title) {
    const QString code = QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, '0');
    win::MsgBox(QStringLiteral("「%1」（U+%2）は保存できない文字です。\r\n"
                               "設定はShift_JISで保存するため、Shift_JISにない文字は使用できません。")
                    .arg(character, code),
                win::vbCritical, title);
}

class StorableTextValidator : public QValidator {
public:
    StorableTextValidator(QLineEdit* box, QString title)
        : QValidator(box), title_(std::move(title)), inner_(box->validator()) {
        // Told once the edit is over. The box has then taken a refused edit back; a text that the
        // program set stays as it is, and is not the user's doing.
        connect(box, &QLineEdit::inputRejected, this, [this, box] {
            if (refused_.isEmpty()) return;
            QMetaObject::invokeMethod(
                this,
                [this, box, character = std::exchange(refused_, QString())] {
                    if (OutsideCp932(box->text()).isEmpty()) TellUnstorable(character, title_);
                },
                Qt::QueuedConnection);
        });
    }

    State validate(QString& input, int& position) const override {
        refused_ = OutsideCp932(input);
        if (!refused_.isEmpty()) return Invalid;
        return inner_ ? inner_->validate(input, position) : Acceptable;
    }

private:
    QString title_;
    QPointer<const QValidator> inner_;
    mutable QString refused_;  // the character of the edit just refused
};

}  // namespace

bool AcceptStorableText(const QString& text, const QString& title) {
    const QString character = OutsideCp932(text);
    if (character.isEmpty()) return true;
    TellUnstorable(character, title);
    return false;
}

void RefuseUnstorableInput(QLineEdit* box, const QString& title) {
    box->setValidator(new StorableTextValidator(box, title));
}

}  // namespace ui
