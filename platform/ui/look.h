#pragma once
#include <QString>

class QMenuBar;

namespace ui {

// The window fonts the program is designed with; on Linux they map to metric-compatible IPA fonts.
inline const QString kProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kFixedGothic = QStringLiteral("ＭＳ ゴシック");

// Registers the font substitutions, the Fusion style (so colour palettes hold), the default
// window font (proportional gothic, 9 pt) and Qt's Japanese translation of its own texts (standard
// buttons). Call once the application object exists; repeats do nothing.
void InitLook();

// Draws a window's menu bar and every menu on it in the style's standard colours (a light face,
// dark text), as the system draws menus whatever the colour of their window, and the menu bar so
// also while its window is disabled; without this they take the window's own colours. Call once
// the menus are built.
void UseStandardMenuColours(QMenuBar* bar);

}  // namespace ui
