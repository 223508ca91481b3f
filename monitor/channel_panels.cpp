/*
 * Constructs each fixed-size panel from the layout for its channel count. Only the 8-channel panel
 * connects its import and export menu actions, each passing its own file dialog and the shared
 * device settings to the settings-menu handlers.
 */
#include "monitor/channel_panels.h"

#include <QAction>

#include "settings/settings_menu.h"

FormView_4ch::FormView_4ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(4), host) {}
FormView_8ch::FormView_8ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(8), host) {
    // With this as the context object, Qt drops the connections when the panel is destroyed, so
    // the lambdas never run on a dead panel.
    connect(menu_file_import, &QAction::triggered, this, [this] { menu_file_import_Click(CommonDialog1, *device); });
    connect(menu_file_export_csv, &QAction::triggered, this,
            [this] { menu_file_export_csv_Click(CommonDialog1, *device); });
    connect(menu_file_export_excel, &QAction::triggered, this,
            [this] { menu_file_export_excel_Click(CommonDialog1, *device); });
}
FormView_15ch::FormView_15ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(15), host) {}
FormView_21ch::FormView_21ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(21), host) {}
FormView_30ch::FormView_30ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(30), host) {}
FormView_50ch::FormView_50ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(50), host) {}
