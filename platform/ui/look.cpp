#include "platform/ui/look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace ui {

void InitLook() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitutions(kProportionalGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(kFixedGothic, {QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans Mono")});
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(kProportionalGothic, 9));
}

}  // namespace ui
