#pragma once
#include <QString>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace ui {

// Background and text colour of a control (0x00BBGGRR). They hold in every state, so a window
// that is disabled while a dialog is open keeps its look. Setting a background makes it opaque.
void SetBackColor(QWidget* control, std::uint32_t bgr);
void SetForeColor(QWidget* control, std::uint32_t bgr);

// Check-box values as the settings keep them: 1 is checked, anything else unchecked; reads 1 or 0.
void SetCheckValue(QCheckBox* box, int value);
int CheckValue(const QCheckBox* box);

// A locked text box shows and selects its text but takes no edits.
void SetLocked(QWidget* text_box, bool locked);

// Gives a text box a new text and shows it from its start. A line edit leaves its cursor at the
// end of a new text, so a text longer than the box would show only its end.
void ShowText(QLineEdit* box, const QString& text);

// Limits typing in a text box to max characters, as the classic MaxLength does: a longer text
// that the program sets stays whole, and typing may shorten it but never lengthen it.
void SetMaxLength(QLineEdit* box, int max);

// Tooltips are plain text, even when they happen to look like markup.
void SetToolTip(QWidget* control, const QString& text);

}  // namespace ui
