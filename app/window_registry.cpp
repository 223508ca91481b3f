/*
 * One slot per window name holds its factory and a QPointer to its window. The QPointer turns null
 * when the window is destroyed by any path, so Find then reports it as unloaded.
 */
#include "app/window_registry.h"

#include "platform/win/events.h"

namespace app {

WindowRegistry::~WindowRegistry() {
    for (auto& slot : slots_) delete slot.window.data();
}

void WindowRegistry::SetFactory(WindowName name, Factory factory) { At(name).factory = std::move(factory); }

bool WindowRegistry::HasFactory(WindowName name) const { return static_cast<bool>(At(name).factory); }

QObject* WindowRegistry::Load(WindowName name, FormView* owner) {
    if (QObject* loaded = Find(name)) return loaded;
    if (!At(name).factory) return nullptr;
    std::unique_ptr<QObject> window = At(name).factory(owner);
    // A factory that returns nullptr leaves the slot empty.
    At(name).window = window.release();
    return At(name).window.data();
}

QObject* WindowRegistry::Find(WindowName name) const { return At(name).window.data(); }

void WindowRegistry::Unload(WindowName name) {
    QObject* window = Find(name);
    if (!window) return;
    // The slot is cleared first because derived destructors run before ~QObject resets the
    // QPointer, and lookups made during them must already see no window.
    At(name).window = nullptr;
    delete window;
    win::DoEvents();
}

void WindowRegistry::UnloadAllBut(WindowName last) {
    for (int i = 0; i < kWindowCount; ++i) {
        const auto name = static_cast<WindowName>(i);
        if (name != last) Unload(name);
    }
}

}  // namespace app
