#pragma once
#include <QString>

class QLineEdit;

namespace ui {

// The settings files keep their texts in code page 932, so a character outside it would come
// back as "?" after a restart. A text the user gives for them is refused instead, with a box
// titled `title` that names the first such character and says why.

// Answers whether the text is kept whole; otherwise tells the user so and answers false.
bool AcceptStorableText(const QString& text, const QString& title);

// Makes the box refuse an edit (typed, pasted, composed or dropped text) that would put such a
// character into it, telling the user; the box keeps its text. The box's own validator, when it
// has one, still judges every other edit.
void RefuseUnstorableInput(QLineEdit* box, const QString& title);

}  // namespace ui
