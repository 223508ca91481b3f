#pragma once
#include <QGuiApplication>

// Text is drawn through the GUI: one application for the whole benchmark program, on the
// offscreen platform unless another is asked for.
inline void EnsureGuiApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "scope_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}
