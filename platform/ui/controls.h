#pragma once
#include <QString>
#include <cstdint>

class QCheckBox;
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

// Tooltips are plain text, even when they happen to look like markup.
void SetToolTip(QWidget* control, const QString& text);

}  // namespace ui
