/*
 * Shows the save dialog: ShowSave asks a test handler when one is set, else a non-native
 * QFileDialog configured from the dialog's properties, and copies the chosen path into FileName
 * and FileTitle.
 */
#include "platform/win/common_dialog.h"

#include <QFileDialog>

#include "platform/win/file_system.h"
#include "platform/win/message_box.h"

namespace win {
namespace {

std::function<std::optional<std::string>(const CommonDialog&)>& Handler() {
    static std::function<std::optional<std::string>(const CommonDialog&)> handler;
    return handler;
}

// Qt's own file dialog (the same on every desktop), refusing a path in a missing folder when
// asked to, as the common dialog does: it says so and stays open.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* owner, bool pathMustExist) : QFileDialog(owner), pathMustExist_(pathMustExist) {}

    // Runs when the user confirms; returning without calling the base accept keeps the dialog open
    // with the choice intact.
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (pathMustExist_ && !chosen.isEmpty()) {
            const std::string path = chosen.first().toStdString();
            if (!FolderExists(GetParentFolderName(path))) {
                MsgBox(chosen.first() + "\r\nパスが存在しません。\r\nパスが正しいかどうかを確認してください。",
                       vbExclamation, windowTitle());
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool pathMustExist_;
};

std::optional<std::string> ShowQtSaveDialog(QWidget* owner, const CommonDialog& d) {
    SaveFileDialog dialog(owner, (d.Flags & cdlOFNPathMustExist) != 0);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt confirms overwrites by default, so that confirmation is turned off unless the flag asks
    // for the prompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (d.Flags & cdlOFNOverwritePrompt) == 0);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(d.DialogTitle);
    const QStringList filters = NameFilters(d.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1; an index outside 1..count leaves Qt's default selection, the
    // first filter.
    if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size()) dialog.selectNameFilter(filters[d.FilterIndex - 1]);
    dialog.setDirectory(QString::fromStdString(d.InitDir));
    dialog.selectFile(QString::fromStdString(d.FileName));
    // A cancel, or an accept with nothing selected, answers nullopt, so ShowSave leaves FileName
    // untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace

bool CommonDialog::ShowSave() {
    // The handler is tested for emptiness, so an empty one installed by a test brings back the
    // real dialog.
    const std::optional<std::string> chosen = Handler() ? Handler()(*this) : ShowQtSaveDialog(owner_, *this);
    if (!chosen) return false;
    FileName = *chosen;
    FileTitle = GetFileName(*chosen);
    return true;
}

QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Parts are taken in pairs, and a trailing description with no pattern is dropped:
    // "Bitmap|*.bmp;*.dib" gives "Bitmap (*.bmp *.dib)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i] + " (" + parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ') + ")";
    }
    return filters;
}

void SetSaveDialogHandlerForTest(std::function<std::optional<std::string>(const CommonDialog&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace win
