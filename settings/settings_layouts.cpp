/*
 * Describes each settings file as an ordered Layout of fields bound to members, so one list drives
 * both loading and saving. The list order is the order of the record in the file, identity fields
 * first, and Reserved entries hold the place of slots no member uses. ChSetLayout puts the
 * highest-channel field ahead of the channel arrays and links every array to the same variable
 * through last_loaded.
 */
#include "settings/settings_layouts.h"

#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"

namespace settings {
namespace {

constexpr int kChannels = ELM327_Info::kChannelCount;
// Seven slots, so the unused index 0 of each oscilloscope array is stored too.
constexpr int kScopeChannels = scope::Oscilloscope::kChannelSlots;

// ch_set.dat always stores the highest channel index 60.
constexpr int32_t kHighestChannel = kChannels - 1;

}  // namespace

Layout ConfigLayout(ELM327_Info& d) {
    // Fields are read and written in this order: moving, adding or removing one shifts where every
    // later field sits in the file.
    return {
        IdentityText(d.Application_title),
        IdentityText(d.Copy_light),
        IntField(d.t_TERMS_OF_USE),
        IdentityInt(d.install_version),
        Reserved(FieldKind::Text),
        Reserved(FieldKind::Float64),  // eight reserved bytes
        IntField(d.t_bitRate),
        IntField(d.t_msgID_type),
        IntField(d.t_silent_mode),
        IntField(d.t_ViewCh),
        Reserved(FieldKind::Int32),
        Reserved(FieldKind::Text),
        IntField(d.t_LogSaveFormat),
        IntField(d.t_Excel_Format),
        IntField(d.t_LogSaveFilePath_mode),
        TextField(d.t_LogSaveFilePath),
        IntField(d.t_LogSave_Enable),
        IntField(d.t_LogSampling),
        IntField(d.t_LogSave_subFolder),
        TextField(d.t_LogComment),
    };
}

Layout ChSetLayout(ELM327_Info& d, int32_t& highest) {
    Layout channels = {
        IntArrayField(d.ch_Enable, kChannels),      IntArrayField(d.ch_CanExtend, kChannels),
        IntArrayField(d.ch_CanID, kChannels),       IntArrayField(d.ch_StartByte, kChannels),
        IntArrayField(d.ch_StartBit, kChannels),    IntArrayField(d.ch_DataLength, kChannels),
        DoubleArrayField(d.ch_multiply, kChannels), DoubleArrayField(d.ch_addition, kChannels),
        IntArrayField(d.ch_Conversion, kChannels),  TextArrayField(d.ch_comment, kChannels),
        IntArrayField(d.ch_analysis, kChannels),    IntArrayField(d.ch_round_On, kChannels),
        IntArrayField(d.ch_round_value, kChannels), IntArrayField(d.ch_Font_size, kChannels),
        IntArrayField(d.ch_FontColor, kChannels),   IntArrayField(d.ch_BackColor, kChannels),
    };
    // Every channel array points at the same highest variable that the header field fills.
    for (auto& field : channels) field.last_loaded = &highest;
    // The header field writes kHighestChannel on a save and reads the stored index into highest on
    // a load; the identity of ch_set.dat uses Application_title2 and Copy_light2.
    Layout layout = {IdentityText(d.Application_title2), IdentityText(d.Copy_light2),
                     IntField(kHighestChannel, highest)};
    // Appended after the header, so the highest index is read before any channel array.
    layout.insert(layout.end(), channels.begin(), channels.end());
    return layout;
}

Layout OsConfLayout(ELM327_Info& d, scope::Oscilloscope& o) {
    // Unlike config.dat, install_version comes first here, ahead of the title texts.
    return {
        IdentityInt(d.install_version),
        IdentityText(d.Application_title),
        IdentityText(d.Copy_light),
        IntField(o.sch_time_div),
        IntField(o.sch_time_div_unit),
        IntField(o.t_Recorder),
        IntArrayField(o.sch_ch_Enable, kScopeChannels),
        IntArrayField(o.sch_LineColor, kScopeChannels),
        DoubleArrayField(o.sch_Volt_div, kScopeChannels),
        IntArrayField(o.sch_GND_div, kScopeChannels),
        IntArrayField(o.sch_Trigger, kScopeChannels),
        IntArrayField(o.sch_Triggermode, kScopeChannels),
        IntArrayField(o.sch_Single_Count, kScopeChannels),
        IntArrayField(o.sch_Delay_time, kScopeChannels),
        IntArrayField(o.sch_TriggerType, kScopeChannels),
        IntArrayField(o.sch_Ch_Snapshot, kScopeChannels),
        IntArrayField(o.sch_Reserved, kScopeChannels),
        IntArrayField(o.sch_value_type, kScopeChannels),
        IntField(o.sch_Position_div),
        IntField(o.t_LogSaveFilePath_mode),
        TextField(o.t_LogSaveFilePath),
        IntField(o.t_LogSave_subFolder),
        DoubleArrayField(o.sch_Trigger_Value, kScopeChannels),
        DoubleArrayField(o.sch_Threshold_Value, kScopeChannels),
    };
}

}  // namespace settings
