/*
 * Shows a dialog with no Qt parent that deletes itself on close, above its owner window. The owner
 * is disabled while the dialog is open and enabled again from finished(), after closing() has run.
 */
#include "platform/ui/owned_dialog.h"

#include <QKeyEvent>
#include <QWindow>

#include "platform/ui/geometry.h"

namespace ui {

OwnedDialog::OwnedDialog(QWidget& owner, Placement placement) : owner_(&owner), placement_(placement) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(this, &QDialog::finished, this, [this] {
        closing();
        // The owner is held by a QPointer, so an owner deleted in the meantime is skipped.
        if (owner_) owner_->setEnabled(true);
    });
}

void OwnedDialog::showOverOwner() {
    // Kept above its owner and out of the task bar, yet not a Qt child of it.
    if (owner_ && owner_->windowHandle()) {
        // create() makes the native window now, so it can take the transient parent before it is
        // shown.
        create();
        windowHandle()->setTransientParent(owner_->windowHandle());
    }
    CenterOn(this, placement_ == Placement::CentreOnOwner ? owner_.data() : nullptr);
    show();
    if (owner_) owner_->setEnabled(false);
}

void OwnedDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ui
