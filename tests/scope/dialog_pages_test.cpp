// Every page of every dialog as a user steps through it: no two visible controls that take clicks
// (check boxes, options, text and combo boxes, buttons) lie on each other, so each can be read and
// clicked, and every check box and option has room for its whole text. The pages are those of the
// channel settings (ten tabs), the common settings, the oscilloscope settings (seven tabs) and the
// terms of use.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monitor/form_terms.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/row_tabs.h"
#include "scope/form_graph_setting.h"
#include "settings/oscilloscope.h"
#include "tests/monitor/settings_dialog_fixture.h"

namespace {

bool TakesClicks(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr || qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr ||
           qobject_cast<const ui::PictureButton*>(&widget) != nullptr;
}

std::string Name(const QWidget& control) {
    if (!control.objectName().isEmpty()) return control.objectName().toStdString();
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button != nullptr ? '"' + button->text().toStdString() + '"' : control.metaObject()->className();
}

struct Target {
    const QWidget* control;
    QRect shown;  // in the window's coordinates, cut by every container around it
};

// The controls that take clicks and show on the window now; parts of such a control (a combo's
// line edit, a text box's scroll bars) count as the control.
std::vector<Target> ClickTargets(const QWidget& window) {
    std::vector<Target> targets;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!TakesClicks(*control) || !control->isVisibleTo(&window)) continue;
        bool part_of_another = false;
        QRect shown(control->mapTo(&window, QPoint(0, 0)), control->size());
        for (const QWidget* around = control->parentWidget(); around != &window; around = around->parentWidget()) {
            part_of_another = part_of_another || TakesClicks(*around);
            shown &= QRect(around->mapTo(&window, QPoint(0, 0)), around->size());
        }
        if (!part_of_another && !shown.isEmpty()) targets.push_back({control, shown});
    }
    return targets;
}

// Check boxes and options too narrow for their texts beside their indicators, as the style lays
// them out (a box without a text shows its indicator alone).
std::vector<std::string> CutTexts(const std::vector<Target>& targets) {
    std::vector<std::string> cut;
    for (const Target& target : targets) {
        const auto* button = qobject_cast<const QAbstractButton*>(target.control);
        const bool option = qobject_cast<const QRadioButton*>(button) != nullptr;
        if ((!option && qobject_cast<const QCheckBox*>(button) == nullptr) || button->text().isEmpty()) continue;
        QStyleOptionButton style_option;
        style_option.initFrom(button);
        const QRect text = button->style()->subElementRect(
            option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &style_option, button);
        if (text.width() < button->fontMetrics().horizontalAdvance(button->text())) cut.push_back(Name(*button));
    }
    return cut;
}

std::vector<std::string> Overlaps(const QWidget& window) {
    const std::vector<Target> targets = ClickTargets(window);
    std::vector<std::string> overlaps;
    for (size_t a = 0; a < targets.size(); ++a)
        for (size_t b = a + 1; b < targets.size(); ++b)
            if (targets[a].shown.intersects(targets[b].shown))
                overlaps.push_back(Name(*targets[a].control) + " and " + Name(*targets[b].control));
    return overlaps;
}

class DialogPages : public dialogtest::SettingsDialogTest {
protected:
    // A dialog open on the screen, and how to show each of its pages in turn.
    struct Opened {
        QWidget* window;
        int pages;
        std::function<void(int)> show_page;
    };

    Opened Tabs(QWidget* window, ui::RowTabs* tabs) {
        return {window, tabs->count(), [tabs](int k) { tabs->setCurrentIndex(k); }};
    }
    Opened Tabs(QWidget* window, QTabWidget* tabs) {
        return {window, tabs->count(), [tabs](int k) { tabs->setCurrentIndex(k); }};
    }

    std::unique_ptr<scope::Oscilloscope> osc = std::make_unique<scope::Oscilloscope>();
    QWidget scope_window;
    std::unique_ptr<FormGraphSetting> scope_setting;
    std::unique_ptr<Formterms> terms;
};

TEST_F(DialogPages, NoTwoControlsThatTakeClicksOverlap) {
    const struct {
        const char* dialog;
        std::function<Opened()> open;
    } dialogs[] = {
        {"channel settings",
         [&] {
             FormOption1& d = OpenOption(ShowFirst(8));
             return Tabs(&d, d.SSTab1);
         }},
        {"common settings",
         [&] {
             return Opened{&OpenCommon(ShowFirst(8)), 1, [](int) {}};
         }},
        {"oscilloscope settings",
         [&] {
             osc->Param_ALL_Default();
             scope_window.show();
             scope_setting = std::make_unique<FormGraphSetting>(scope_window, *osc, device, [] {});
             scope_setting->showOverOwner();
             return Tabs(scope_setting.get(), scope_setting->SSTab1);
         }},
        {"terms of use",
         [&] {
             terms = std::make_unique<Formterms>(device);
             terms->show();
             return Opened{terms.get(), 1, [](int) {}};
         }},
    };
    for (const auto& d : dialogs) {
        const Opened opened = d.open();
        for (int k = 0; k < opened.pages; ++k) {
            SCOPED_TRACE(std::string(d.dialog) + ", page " + std::to_string(k + 1));
            opened.show_page(k);
            EXPECT_GT(ClickTargets(*opened.window).size(), 1u);
            EXPECT_EQ(Overlaps(*opened.window), std::vector<std::string>{});
            EXPECT_EQ(CutTexts(ClickTargets(*opened.window)), std::vector<std::string>{});
        }
    }
}

}  // namespace
