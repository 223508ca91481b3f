#include "platform/ui/look.h"

#include <QApplication>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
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

void UseStandardMenuColours(QMenuBar* bar) {
    const QPalette standard = bar->style()->standardPalette();
    // Every role set on its own, so that none is taken over from the window's palette.
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole) palette.setBrush(group, r, standard.brush(group, r));
        }
    }
    bar->setPalette(palette);
    for (QMenu* menu : bar->findChildren<QMenu*>()) menu->setPalette(palette);
}

}  // namespace ui
