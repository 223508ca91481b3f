#include "monitor/channel_panels.h"

FormView_4ch::FormView_4ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(4), host) {}
FormView_8ch::FormView_8ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(8), host) {}
FormView_15ch::FormView_15ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(15), host) {}
FormView_21ch::FormView_21ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(21), host) {}
FormView_30ch::FormView_30ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(30), host) {}
FormView_50ch::FormView_50ch(MonitorHost& host) : ChannelPanel(*panel::LayoutFor(50), host) {}
