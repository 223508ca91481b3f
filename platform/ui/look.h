#pragma once
#include <QString>

namespace ui {

// The window fonts the program is designed with; on Linux they map to metric-compatible IPA fonts.
inline const QString kProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kFixedGothic = QStringLiteral("ＭＳ ゴシック");

// Registers the font substitutions, the Fusion style (so colour palettes hold) and the default
// window font (proportional gothic, 9 pt). Call once the application object exists; repeats do nothing.
void InitLook();

}  // namespace ui
