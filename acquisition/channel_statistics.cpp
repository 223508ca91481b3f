#include "acquisition/channel_statistics.h"

#include <cmath>

#include "acquisition/can_read_db.h"
#include "common/rounding.h"

bool UpdateChannelStatistics(CAN_ReadDB& table, int16_t i) {
    const double v = table.CAN11_Value(i);
    const bool started = table.CAN11_StatisticsStarted(i) == 1;
    if (!std::isfinite(v)) return started;
    if (!started) {
        table.CAN11_StatisticsStarted(i) = 1;
        table.CAN11_ValueMIN(i) = table.CAN11_ValueMAX(i) = v;
    } else {
        if (table.CAN11_ValueMIN(i) > v)
            table.CAN11_ValueMIN(i) = v;
        else if (table.CAN11_ValueMAX(i) < v)
            table.CAN11_ValueMAX(i) = v;
        ++table.CAN11_ValueAVG_count(i);
    }
    RunningMean& mean = table.CAN11_ValueMean(i);
    mean.Take(v, table.CAN11_ValueAVG_count(i), table.CAN11_ValueMIN(i), table.CAN11_ValueMAX(i));
    table.CAN11_ValueAVG(i) = common::CutToThousandths(mean.Value());
    return true;
}
