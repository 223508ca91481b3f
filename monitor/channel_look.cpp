/*
 * Copies one channel's stored look from the device settings into a cell through the ChannelCells
 * interface, so each panel that implements it is styled by the same code.
 */
#include "monitor/channel_look.h"

#include "acquisition/channel_cells.h"
#include "settings/elm327_info.h"

void ApplyChannelLook(ChannelCells& cells, const ELM327_Info& device, int i) {
    const auto index = static_cast<int16_t>(i);
    cells.SetChannelCaption(i, device.ch_comment(index));
    cells.SetValueFont(i, device.ch_Font_size(index), device.ch_FontColor(index));
    cells.SetCellBackColor(i, device.ch_BackColor(index));
    if (device.ch_analysis(index) == 1) cells.SetStatisticsVisible(i, true);
    if (device.ch_analysis(index) == 0) cells.SetStatisticsVisible(i, false);
}
