#include "acquisition/form_bg.h"

#include <algorithm>

#include "acquisition/can_read_db.h"
#include "acquisition/channel_cells.h"
#include "acquisition/channel_decoding.h"
#include "acquisition/channel_statistics.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/form_view.h"
#include "common/number_text.h"
#include "settings/elm327_info.h"

void FormBG::TickBody() {
    DecodeBoundChannels(Rx_CANDATA(), *device, device->t_ViewCh);
    RefreshPanel();
    SampleLogRow(log_, Excel_DB(), *device, Rx_CANDATA());
}

// A channel shows its value when its first frame, or one newer than the one it last showed, has
// come; channels that are not bound or not enabled keep what they show.
void FormBG::RefreshPanel() {
    ChannelCells* cells = obj_Form->Cells();
    if (!cells) return;
    CAN_ReadDB& table = Rx_CANDATA();
    const int channels = std::min({device->t_ViewCh, CAN_ReadDB::kChannelCount, cells->ChannelCount()});
    for (int16_t i = 0; i < channels; ++i) {
        if (!ChannelDecoded(table, *device, i)) continue;
        if (!TakeNewerFrame(table, i)) {
            cells->SetReceiveLamp(i, kLampOff);
            continue;
        }
        cells->SetValueCaption(i, common::NumberText(table.CAN11_Value(i)));
        if (device->ch_analysis(i) == 1 && table.CAN11_Statistics(i).Take(table.CAN11_Value(i))) {
            cells->SetMaximumCaption(i, common::NumberText(table.CAN11_ValueMAX(i)));
            cells->SetMinimumCaption(i, common::NumberText(table.CAN11_ValueMIN(i)));
            cells->SetAverageCaption(i, common::NumberText(table.CAN11_ValueAVG(i)));
        }
        cells->SetReceiveLamp(i, kLampOn);
    }
}
