/*
 * Builds a FontKey from what QFontInfo resolves for the font, plus its requested style strategy.
 */
#include "platform/glyphs/font_key.h"

#include <QFontInfo>

namespace glyphs {

FontKey FontKey::Of(const QFont& font) {
    const QFontInfo info(font);
    return {info.family(), info.weight(), info.italic(), static_cast<int>(font.styleStrategy())};
}

}  // namespace glyphs
