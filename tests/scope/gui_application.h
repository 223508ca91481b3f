#pragma once
#include <QGuiApplication>

// One application object for the whole test program: drawing text and the clipboard need it.
inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "scope_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}
