#include "acquisition/form_bg_os.h"

#include "acquisition/can_read_db.h"
#include "acquisition/channel_decoding.h"
#include "acquisition/channel_statistics.h"
#include "settings/oscilloscope.h"
#include "valuelib/binding/mervic_binding.h"

FormBG_OS::FormBG_OS(QObject* parent) : AcquisitionWindow(ReceiveSession::Yields::TwiceEveryPass, parent) {}

void FormBG_OS::TickBody() {
    DecodeBoundChannels(Rx_CANDATA(), *device, kScopeChannels);
    KeepStatistics();
    FeedOscilloscope();
    SampleLogRow(log_, Excel_DB(), *device, Rx_CANDATA());
}

// Every decoded channel counts each newer frame into its statistics, whatever its analysis
// setting: the oscilloscope may show any channel's minimum, maximum or average.
void FormBG_OS::KeepStatistics() {
    CAN_ReadDB& table = Rx_CANDATA();
    for (int16_t i = 0; i < kScopeChannels; ++i) {
        if (!ChannelDecoded(table, *device, i)) continue;
        if (TakeNewerFrame(table, i)) table.CAN11_Statistics(i).Take(table.CAN11_Value(i));
    }
}

// The interval counts from the end of the previous sample, so a slow frame never makes the next
// one come early.
void FormBG_OS::FeedOscilloscope() {
    if (mervic::qx_timeGetTime() - OscilloDB->t_sampling_timer_x < OscilloDB->t_sampling_time) return;
    FormGraph->Run_Graph(*OscilloDB, *device, mervic::qx_timeGetTime());
    OscilloDB->t_sampling_timer_x = mervic::qx_timeGetTime();
}
