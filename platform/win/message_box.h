#pragma once
#include <QString>
#include <functional>

namespace win {

// Buttons, icon and answers as the classic message box numbers them.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

struct MessageBoxCall {
    QString prompt;  // canonical text, lines joined by CR LF
    int style = vbOKOnly;
    QString title;
};

// Shows a modal message box and returns the button pressed. Lines in prompt are joined by
// CR LF, as the program's texts are written; the box shows them as line breaks.
int MsgBox(const QString& prompt, int style, const QString& title);

// Shows a box with its icon and an OK button without waiting for it: it stays open beside the
// program, which goes on at once (a receive session keeps receiving). An empty title shows the
// program's name. Nothing is shown once the window system is lost (window_system.h).
void MsgBoxNoWait(const QString& prompt, int style, const QString& title);

// Tests answer message boxes themselves (both kinds); an empty handler restores the real boxes.
void SetMessageBoxHandlerForTest(std::function<int(const MessageBoxCall&)> handler);

}  // namespace win
