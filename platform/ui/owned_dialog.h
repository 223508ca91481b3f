#pragma once
#include <QDialog>
#include <QPointer>

class QKeyEvent;

namespace ui {

// A settings dialog over an owner window. It has no Qt parent (a child would be disabled along
// with its owner) and is deleted when it closes, so every opening starts from a new dialog. While
// it is open its owner is disabled; every way of closing it (its buttons, Esc, the close box)
// runs closing() and then enables the owner of that moment again.
class OwnedDialog : public QDialog {
    Q_OBJECT
public:
    enum class Placement { CentreOnScreen, CentreOnOwner };

    OwnedDialog(QWidget& owner, Placement placement);

    // Shows the dialog and disables its owner, as the owner's menu entry does.
    void showOverOwner();

    QWidget* ownerWindow() const { return owner_; }
    void setOwnerWindow(QWidget& owner) { owner_ = &owner; }

protected:
    // The dialog's own closing step, before its owner is enabled again.
    virtual void closing() {}

    // Enter presses no button: the dialogs have no default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QWidget> owner_;
    Placement placement_;
};

}  // namespace ui
