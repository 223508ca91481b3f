// The oscilloscope window in the program: view 6 opens it on its own acquisition window, the
// channel settings and its own settings redraw its background, and it stays open while that
// window's tick is armed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "acquisition/form_bg_os.h"
#include "monitor/form_option1.h"
#include "scope/form_graph.h"
#include "scope/form_graph_setting.h"
#include "settings/oscilloscope.h"
#include "tests/app/startup_fixture.h"

namespace startup_test {
namespace {

using app::WindowName;

TEST_F(StartupTest, ViewSixOpensTheOscilloscopeWindowOnItsAcquisitionWindow) {
    InstallLibrary();
    InstallDrivers();
    DescribeBus("[canusb]\nserial = LW4C1N7K\nversion = HW 1.0 SW 1.3\n");
    EarlierConfig([](ELM327_Info& d) { d.t_ViewCh = 6; });
    ASSERT_TRUE(Start(MonitorWindows::Real));
    app::WindowRegistry& registry = program_object_->Registry();
    auto* graph = registry.Find<scope::FormGraph>(WindowName::FormGraph);
    auto* acquisition = registry.Find<FormBG_OS>(WindowName::FormBG_OS);
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(acquisition, nullptr);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->OscilloDB, Form1()->OscilloDB.get());
    EXPECT_EQ(acquisition->FormGraph, static_cast<OscilloscopeFeed*>(graph));
    EXPECT_EQ(acquisition->obj_Form, static_cast<FormView*>(graph));

    Form1()->OscilloDB->sch_Trigger(1) = 1;
    graph->menu_opt_function1->trigger();
    auto* channels = registry.Find<FormOption1>(WindowName::FormOption1);
    ASSERT_NE(channels, nullptr);
    channels->Bt_OK->click();
    EXPECT_EQ(Form1()->OscilloDB->Oscillo_mode, 1) << "the background was drawn again";

    // The oscilloscope settings open over the window, which waits disabled; their OK redraws the
    // background.
    Form1()->OscilloDB->sch_Trigger(1) = 0;
    graph->draw_Graph_zero(*graph->OscilloDB, *graph->device);
    ASSERT_EQ(Form1()->OscilloDB->Oscillo_mode, 0);
    graph->menu_opt_function2->trigger();
    auto* scope_settings = registry.Find<FormGraphSetting>(WindowName::FormGraphSetting);
    ASSERT_NE(scope_settings, nullptr);
    EXPECT_TRUE(scope_settings->isVisible());
    EXPECT_FALSE(graph->isEnabled());
    scope_settings->CB_Trigger[0]->setChecked(true);
    scope_settings->Bt_OK->click();
    EXPECT_TRUE(graph->isEnabled());
    EXPECT_EQ(Form1()->OscilloDB->Oscillo_mode, 1) << "the background was drawn again";

    acquisition->TimerBackView.setEnabled(true);
    EXPECT_FALSE(graph->close());
    acquisition->TimerBackView.setEnabled(false);
    EXPECT_TRUE(graph->close());
    while (!program_object_->HasEnded()) win::DoEventsOrWait(5);
    EXPECT_TRUE(IsSaved("os_conf.dat"));
}

}  // namespace
}  // namespace startup_test
