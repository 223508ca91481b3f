#pragma once
#include "monitor/channel_panel.h"
#include "platform/win/common_dialog.h"

// The six channel panels, one per layout. Only FormView_8ch has more than its layout: the
// handlers behind its hidden settings import and export entries, with their file dialog.
class FormView_4ch : public ChannelPanel {
public:
    explicit FormView_4ch(MonitorHost& host);
};

class FormView_8ch : public ChannelPanel {
public:
    explicit FormView_8ch(MonitorHost& host);

    win::CommonDialog CommonDialog1{this};
};

class FormView_15ch : public ChannelPanel {
public:
    explicit FormView_15ch(MonitorHost& host);
};

class FormView_21ch : public ChannelPanel {
public:
    explicit FormView_21ch(MonitorHost& host);
};

class FormView_30ch : public ChannelPanel {
public:
    explicit FormView_30ch(MonitorHost& host);
};

class FormView_50ch : public ChannelPanel {
public:
    explicit FormView_50ch(MonitorHost& host);
};
