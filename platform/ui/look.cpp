#include "platform/ui/look.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace ui {

void InitLook() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitutions(kProportionalGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(kFixedGothic, {QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans Mono")});
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(kProportionalGothic, 9));
    // Qt's own Japanese texts, so that the standard buttons of message boxes and dialogs read as
    // the program's other texts do ("キャンセル", not "Cancel"). Without the file they stay English.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

void UseStandardMenuColours(QMenuBar* bar) {
    const QPalette standard = bar->style()->standardPalette();
    // Every role set on its own, so that none is taken over from the window's palette. The bar
    // keeps its enabled colours while its window is disabled (a dialog is open over it), as the
    // system draws the menu bar of a window that a dialog blocks; the menus grey their disabled
    // entries.
    QPalette bar_palette;
    QPalette menu_palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QPalette::ColorGroup bar_group = group == QPalette::Disabled ? QPalette::Active : group;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole) continue;
            bar_palette.setBrush(group, r, standard.brush(bar_group, r));
            menu_palette.setBrush(group, r, standard.brush(group, r));
        }
    }
    bar->setPalette(bar_palette);
    for (QMenu* menu : bar->findChildren<QMenu*>()) menu->setPalette(menu_palette);
}

}  // namespace ui
