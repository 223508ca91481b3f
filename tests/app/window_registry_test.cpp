/*
 * Checks the window registry's lazy loading and its teardown. Windows come from per-name factories
 * on their first Load, and end by Unload, by being deleted directly, or when the registry itself
 * ends. Each test gives every name a factory that builds a Noted widget. Each Noted widget appends
 * its name to a shared vector when destroyed, so the vector records the order of destruction.
 */
#include "app/window_registry.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

namespace {

using app::WindowName;
using app::WindowRegistry;

// A window that notes when it is destroyed.
class Noted : public QWidget {
public:
    // Holds a reference to the test's vector, so the vector must outlive every Noted.
    Noted(std::vector<WindowName>& destroyed, WindowName name) : destroyed_(destroyed), name_(name) {}
    ~Noted() override { destroyed_.push_back(name_); }

private:
    std::vector<WindowName>& destroyed_;
    WindowName name_;
};

void RegisterNoted(WindowRegistry& registry, std::vector<WindowName>& destroyed, int& created) {
    for (int i = 0; i < app::kWindowCount; ++i) {
        const auto name = static_cast<WindowName>(i);
        // Captures the vector and the counter by reference and the name by value. Each call counts
        // one creation.
        registry.SetFactory(name, [&destroyed, &created, name](FormView*) {
            ++created;
            return std::make_unique<Noted>(destroyed, name);
        });
    }
}

TEST(WindowRegistry, LoadsAtFirstUseOnlyAndKnowsWhatIsLoaded) {
    // Declared before the registry: its windows note their end into it when the registry dies.
    std::vector<WindowName> destroyed;
    int created = 0;
    WindowRegistry registry;
    // Before any factory is set, Load returns null.
    EXPECT_EQ(registry.Load(WindowName::FormGraph), nullptr);
    RegisterNoted(registry, destroyed, created);

    EXPECT_FALSE(registry.IsLoaded(WindowName::FormHelp));
    EXPECT_EQ(registry.Find(WindowName::FormHelp), nullptr);
    EXPECT_EQ(created, 0);
    QWidget* help = registry.Load<QWidget>(WindowName::FormHelp);
    ASSERT_NE(help, nullptr);
    // A second Load returns the same window without calling the factory again.
    EXPECT_EQ(registry.Load<QWidget>(WindowName::FormHelp), help);
    EXPECT_EQ(registry.Find(WindowName::FormHelp), help);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(registry.IsLoaded(WindowName::FormHelp));

    registry.Unload(WindowName::FormHelp);
    EXPECT_FALSE(registry.IsLoaded(WindowName::FormHelp));
    EXPECT_EQ(destroyed, std::vector<WindowName>{WindowName::FormHelp});
    // After Unload, the next Load builds a fresh window, raising the count to 2.
    registry.Load(WindowName::FormHelp);
    EXPECT_EQ(created, 2);
}

TEST(WindowRegistry, AWindowThatDestroysItselfIsNoLongerLoaded) {
    std::vector<WindowName> destroyed;
    int created = 0;
    WindowRegistry registry;
    RegisterNoted(registry, destroyed, created);
    QWidget* dialog = registry.Load<QWidget>(WindowName::FormCommonSetting);
    // Deleting the widget directly ends its loaded state. The following Unload does not destroy it
    // again, so destroyed keeps a single entry.
    delete dialog;
    EXPECT_FALSE(registry.IsLoaded(WindowName::FormCommonSetting));
    registry.Unload(WindowName::FormCommonSetting);
    EXPECT_EQ(destroyed, std::vector<WindowName>{WindowName::FormCommonSetting});
}

// The end of the program destroys the loaded windows in a fixed order, the start-up window last.
TEST(WindowRegistry, UnloadsEveryLoadedWindowInOrderAndTheStartUpWindowLast) {
    std::vector<WindowName> destroyed;
    int created = 0;
    {
        WindowRegistry registry;
        RegisterNoted(registry, destroyed, created);
        for (WindowName name : {WindowName::Form1, WindowName::FormGraph, WindowName::FormView_50ch,
                                WindowName::FormView_4ch, WindowName::Formterms, WindowName::FormBG, WindowName::Form2})
            registry.Load(name);
        registry.UnloadAllBut(WindowName::FormView_50ch);
        // Here the order is the reverse of the loading order, with Form1 last. FormView_50ch
        // survives until the registry leaves scope below.
        EXPECT_EQ(destroyed,
                  (std::vector<WindowName>{WindowName::Form2, WindowName::FormBG, WindowName::Formterms,
                                           WindowName::FormView_4ch, WindowName::FormGraph, WindowName::Form1}));
        destroyed.clear();
    }
    EXPECT_EQ(destroyed, std::vector<WindowName>{WindowName::FormView_50ch});
}

}  // namespace
