#pragma once

class ChannelCells;
class ELM327_Info;

// Shows channel definition i in cell i of a channel panel: the caption is the comment, the value
// takes the font size and colour, the cell its colour, and the minimum, maximum and average are
// shown for ch_analysis 1, hidden for 0 and left as they are for other values.
void ApplyChannelLook(ChannelCells& cells, const ELM327_Info& device, int i);
