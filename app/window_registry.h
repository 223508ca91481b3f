#pragma once
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class FormView;

namespace app {

// The program's windows, listed in the order in which the end of the program destroys them:
// the start-up window last.
enum class WindowName {
    Form2,
    FormBG,
    FormBG_OS,
    FormVersion,
    FormCommonSetting,
    FormOption1,
    FormHelp,
    Formterms,
    FormView_4ch,
    FormView_8ch,
    FormView_15ch,
    FormView_21ch,
    FormView_30ch,
    FormView_50ch,
    FormGraph,
    FormGraphSetting,
    Form1,
};
inline constexpr int kWindowCount = static_cast<int>(WindowName::Form1) + 1;

// Plays the global window names: a window is created ("loaded") at its first use by the factory
// registered for its name, stays until it is unloaded, and can be asked for by name meanwhile.
// A window that destroys itself counts as not loaded from then on. A dialog is made for the
// monitor window it is loaded for, its owner; the factories of other windows ignore the owner.
class WindowRegistry {
public:
    using Factory = std::function<std::unique_ptr<QObject>(FormView* owner)>;

    WindowRegistry() = default;
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    void SetFactory(WindowName name, Factory factory);
    bool HasFactory(WindowName name) const;

    // The loaded window, or a new one from its factory; nullptr when no factory is registered.
    QObject* Load(WindowName name, FormView* owner = nullptr);
    template <class T>
    T* Load(WindowName name, FormView* owner = nullptr) {
        return dynamic_cast<T*>(Load(name, owner));
    }

    // The window when it is loaded, else nullptr; never creates one.
    QObject* Find(WindowName name) const;
    template <class T>
    T* Find(WindowName name) const {
        return dynamic_cast<T*>(Find(name));
    }
    bool IsLoaded(WindowName name) const { return Find(name) != nullptr; }

    // Destroys the window when it is loaded, then lets pending events run.
    void Unload(WindowName name);
    // Unloads every loaded window but `last`, in the order of WindowName.
    void UnloadAllBut(WindowName last);

private:
    struct Slot {
        Factory factory;
        QPointer<QObject> window;
    };
    Slot& At(WindowName name) { return slots_[static_cast<size_t>(name)]; }
    const Slot& At(WindowName name) const { return slots_[static_cast<size_t>(name)]; }

    std::array<Slot, kWindowCount> slots_;
};

}  // namespace app
