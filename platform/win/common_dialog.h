#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace win {

// Options of the common dialog's file forms, as the control numbers them.
enum CommonDialogFlags : int {
    cdlOFNOverwritePrompt = 2,   // ask before a chosen file is replaced
    cdlOFNHideReadOnly = 4,      // no "open read-only" box (the Qt dialog never has one)
    cdlOFNNoChangeDir = 8,       // keep the current directory (this program never changes it)
    cdlOFNPathMustExist = 2048,  // refuse a path whose folder does not exist
};

// The common dialog control in its save-file form. A window keeps one and fills its properties
// before each use; what an earlier use set stays set, Flags included.
class CommonDialog {
public:
    explicit CommonDialog(QWidget* owner = nullptr) : owner_(owner) {}

    QString DialogTitle;
    std::string InitDir;    // the folder shown first
    std::string FileName;   // the proposed name; after a choice, the chosen file's full path
    std::string FileTitle;  // after a choice, the chosen file's name alone
    QString Filter;         // "description|pattern[;pattern]|description|pattern..."
    int FilterIndex = 1;    // the filter shown first, counted from 1
    int Flags = 0;          // CommonDialogFlags, or-ed

    // Shows the save-file dialog over the owner window. Answers false when the user cancels;
    // FileName and FileTitle then stay as they were.
    bool ShowSave();

private:
    QWidget* owner_;
};

// The dialog's filter in Qt's form: "description (pattern pattern)" per pair.
QStringList NameFilters(const QString& filter);

// Tests answer the save-file dialog themselves: the handler sees the dialog as it is about to
// be shown and answers the chosen full path, or nothing for a cancel. Empty: the real dialog.
void SetSaveDialogHandlerForTest(std::function<std::optional<std::string>(const CommonDialog&)> handler);

}  // namespace win
