#include "settings/file_save_system.h"

#include "platform/win/file_system.h"
#include "platform/win/special_folders.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"
#include "settings/settings_record.h"

namespace FileSaveSystem {
namespace {

using settings::DoubleArrayField;
using settings::FieldKind;
using settings::IdentityInt;
using settings::IdentityText;
using settings::IntArrayField;
using settings::IntField;
using settings::Layout;
using settings::Reserved;
using settings::TextArrayField;
using settings::TextField;

constexpr const char* kConfig = "config.dat";
constexpr const char* kChSet = "ch_set.dat";
constexpr const char* kOsConf = "os_conf.dat";

// A loader that fails to close its file after loading answers this; os_conf.dat's answers -2.
constexpr int32_t kCloseFailure = -3;
constexpr int32_t kOsConfCloseFailure = -2;

constexpr int kChannels = ELM327_Info::kChannelCount;
constexpr int kScopeChannels = scope::Oscilloscope::kChannelSlots;

// ch_set.dat always stores the highest channel index 60.
constexpr int32_t kHighestChannel = kChannels - 1;

Layout ConfigLayout(ELM327_Info& d) {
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

// Channels are loaded up to the highest index the file states (the file holds no more than 61):
// `highest` is loaded from the file before the channel fields are copied.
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
    for (auto& field : channels) field.last_loaded = &highest;
    settings::Field highest_field{FieldKind::Int32, 1, settings::Field::Role::Member,
                                  [](int) { return settings::FieldValue(kHighestChannel); },
                                  [&highest](int, const settings::FieldValue& v) { highest = std::get<int32_t>(v); }};
    Layout layout = {IdentityText(d.Application_title2), IdentityText(d.Copy_light2), highest_field};
    layout.insert(layout.end(), channels.begin(), channels.end());
    return layout;
}

Layout OsConfLayout(ELM327_Info& d, scope::Oscilloscope& o) {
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

std::string PathOf(const char* file_name) { return win::BuildPath(win::ProgramFolder(), file_name); }

}  // namespace

int32_t Load_config(ELM327_Info& device) {
    return settings::LoadRecord(PathOf(kConfig), ConfigLayout(device), kCloseFailure);
}

int32_t Load_ch_set(ELM327_Info& device) {
    int32_t highest = -1;
    return settings::LoadRecord(PathOf(kChSet), ChSetLayout(device, highest), kCloseFailure);
}

int32_t Load_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB) {
    return settings::LoadRecord(PathOf(kOsConf), OsConfLayout(device, OscilloDB), kOsConfCloseFailure);
}

int32_t Save_config(ELM327_Info& device) {
    return settings::SaveRecord(win::ProgramFolder(), kConfig, ConfigLayout(device));
}

int32_t Save_ch_set(ELM327_Info& device) {
    int32_t highest = kHighestChannel;
    return settings::SaveRecord(win::ProgramFolder(), kChSet, ChSetLayout(device, highest));
}

int32_t Save_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB) {
    return settings::SaveRecord(win::ProgramFolder(), kOsConf, OsConfLayout(device, OscilloDB));
}

}  // namespace FileSaveSystem
