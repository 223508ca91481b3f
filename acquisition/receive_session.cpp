#include "acquisition/receive_session.h"

#include <charconv>
#include <string>

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/form_view.h"
#include "acquisition/frame_filing.h"
#include "acquisition/log_sampling.h"
#include "acquisition/tick_schedule.h"
#include "can/canusb.h"
#include "can/device_lists.h"
#include "can/driver_api.h"
#include "can/frame_reads.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"
#include "platform/win/clock.h"
#include "platform/win/events.h"
#include "settings/elm327_info.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

// A bit-rate code's label and each vendor's setting for it; null where the vendor cannot run it.
struct BitRate {
    const char* label;
    std::string CANUSB::*canusb;
    int32_t InterfaceCAN::*interface;
    int32_t KvaserCAN::*kvaser;
};

constexpr BitRate kBitRates[] = {
    {"1M bps", &CANUSB::CAN_BAUD_1M, &InterfaceCAN::CAN_BAUDRATE_1M, &KvaserCAN::canBITRATE_1M},
    {"800k bps", &CANUSB::CAN_BAUD_800K, nullptr, nullptr},
    {"500k bps", &CANUSB::CAN_BAUD_500K, &InterfaceCAN::CAN_BAUDRATE_500k, &KvaserCAN::canBITRATE_500K},
    {"250k bps", &CANUSB::CAN_BAUD_250K, &InterfaceCAN::CAN_BAUDRATE_250k, &KvaserCAN::canBITRATE_250K},
    {"100k bps", &CANUSB::CAN_BAUD_100K, &InterfaceCAN::CAN_BAUDRATE_100k, &KvaserCAN::canBITRATE_100K},
    {"50k bps", &CANUSB::CAN_BAUD_50K, &InterfaceCAN::CAN_BAUDRATE_50k, &KvaserCAN::canBITRATE_50K},
    {"20k bps", &CANUSB::CAN_BAUD_20K, nullptr, nullptr},
    {"10k bps", &CANUSB::CAN_BAUD_10K, nullptr, &KvaserCAN::canBITRATE_10K},
    {"125k bps", &CANUSB::CAN_BAUD_125K, &InterfaceCAN::CAN_BAUDRATE_125k, &KvaserCAN::canBITRATE_125K},
};

// A code outside the table (only a damaged settings file gives one) is a rate no vendor runs.
constexpr BitRate kNoBitRate = {"", nullptr, nullptr, nullptr};

const BitRate& BitRateOf(int32_t code) {
    return code >= 0 && code < static_cast<int32_t>(std::size(kBitRates)) ? kBitRates[code] : kNoBitRate;
}

constexpr double kWrapMs = 60000;            // CANUSB and Kvaser device clocks
constexpr double kInterfaceWrapMs = 429491;  // the Interface board's microsecond clock, in ms

constexpr const char* kUnsupportedBitRate = "非対応の通信速度が選択されています。";
constexpr const char* kUnsupportedBitRateEnd = "接続をを終了します。";
constexpr const char* kDeviceFailed = "機器が正常に動作していません。";
constexpr const char* kDeviceFailedEnd = "接続を終了します。";

// Lets the window system run once; after a read that brought nothing, also waits for the next
// event for at most 1 ms when none is pending.
void LetEventsRun(FrameRead got) {
    if (got == FrameRead::None)
        win::DoEventsOrWait(1);
    else
        win::DoEvents();
}

int32_t HandleOf(const std::string& text) {
    int32_t handle = 0;
    std::from_chars(text.data(), text.data() + text.size(), handle);
    return handle;
}

}  // namespace

void ReceiveSession::Refuse(const SessionContext& context, const char* line1, const char* line2) {
    context.form.TellSessionRefused(std::string(line1) + "\r\n" + line2);
    context.form.RxFlag = 0;
}

bool ReceiveSession::Start(const SessionContext& context, bool bit_rate_supported, bool with_device_list_text) {
    FormView& form = context.form;
    Excel_OutputDB& writer = context.log_writer;
    context.log.Start();
    if (context.device.t_LogSave_subFolder == 1) writer.Get_SubFolder_Name(context.device, context.log.FolderName);
    context.table.Param_ALL_Clear();
    writer.Param_ALL_Clear();
    writer.objExcel = form.objExcel;
    writer.window = &form;
    writer.ChooseWriter(context.device);
    writer.hardware_information =
        with_device_list_text ? form.DeviceListText() + " 、" + form.HardwareText() : form.HardwareText();
    if (bit_rate_supported) return true;
    Refuse(context, kUnsupportedBitRate, kUnsupportedBitRateEnd);
    return false;
}

void ReceiveSession::ShowOpened(const SessionContext& context, const char* label) {
    context.form.SetProtocolText(label);
    context.log_writer.str_bitrate = label;
    context.log_writer.csv_DB_Initialize(0, context.device);
    context.form.ShowReceiving(context.log_writer.SessionFormat(), context.device.t_LogSave_Enable == 1);
}

void ReceiveSession::ArmForReceiving(const SessionContext& context) {
    last_log_owed_ = true;
    context.log.Rx_StartTime = mervic::qx_timeGetTime();
    tick_.Arm();
    win::timeBeginPeriod(1);
}

// The timer stays armed for the first tick after the session, which writes the last log file;
// it is armed again should a disconnect handled inside a tick (while a log file was being
// written) have kept that tick from arming it.
void ReceiveSession::End(const SessionContext& context) {
    context.form.RxFlag = 0;
    if (last_log_owed_) tick_.Arm();
}

// Reads while the monitor window's RxFlag is 1. A frame is filed and the next read follows at
// once; a pass without a frame lets the window system run (input, the tick) and, when the device
// had nothing, waits for the next event for at most 1 ms when none is pending, so an idle session
// does not hold a core. The devices buffer their frames meanwhile. A record passed over (or a new
// identifier with the index full) is traffic, not an idle device: waiting on it would put the loop
// behind the bus. With TwiceEveryPass the window system runs twice on every pass, after a filed
// frame too, so the tick keeps its pace while frames keep coming.
// A device that always has a frame waiting would keep everything else out for good (the screen,
// the disconnect, the end of the session): while frames keep coming the window system runs once
// as soon as the tick is due, so the tick keeps its pace and the rest gets its turn with it. The
// filing's own read time tells when, so this costs no clock read of its own.
// Every tick first files the frames that wait in the device, so that it samples the bus as it is
// at the tick: after a stall (the process stopped, a long handler) the tick that fell due meanwhile
// runs at the first yield, when the loop has filed at most one of the frames that piled up.
template <typename Read>
void ReceiveSession::ReceiveLoop(const SessionContext& context, TimeUnwrap& unwrap, Read read, Yields yields) {
    CAN_ReadDB& table = context.table;
    const ELM327_Info& device = context.device;
    file_waiting_frames_ = [&] {
        const double start_ms = mervic::qx_timeGetTime();
        // The clock counts whole milliseconds: the one under way counts too.
        auto records = static_cast<int64_t>((start_ms - tick_.ArmedMs() + 1) * kWaitingRecordsPerMs);
        ReceivedFrame waiting;
        for (FrameRead got; records-- > 0 && (got = read(waiting)) != FrameRead::None;) {
            const double read_ms = mervic::qx_timeGetTime();
            if (got == FrameRead::Frame) FileFrame(table, device, unwrap, waiting, read_ms);
            if (read_ms - start_ms >= tick_.IntervalMs()) return;
        }
    };
    ReceivedFrame frame;
    while (context.form.RxFlag == 1) {
        bool filed = false;
        double read_ms = 0;
        const FrameRead got = read(frame);
        if (got == FrameRead::Frame) {
            read_ms = mervic::qx_timeGetTime();
            filed = FileFrame(table, device, unwrap, frame, read_ms);
        }
        if (yields == Yields::TwiceEveryPass) {
            win::DoEvents();
            LetEventsRun(got);
        } else if (!filed) {
            LetEventsRun(got);
        } else if (read_ms > tick_.DueMs()) {
            tick_.YieldedAt(read_ms);
            win::DoEvents();
        }
    }
    file_waiting_frames_ = nullptr;
    win::timeEndPeriod(1);
    context.form.SetStatusText("終了処理中");
}

void ReceiveSession::FileWaitingFrames() {
    if (file_waiting_frames_) file_waiting_frames_();
}

void ReceiveSession::Open_CANUSB(const SessionContext& context, CANUSB& CAN_u, CAN_DB& CAN_d) {
    const BitRate& rate = BitRateOf(context.device.t_bitRate);
    TimeUnwrap unwrap(kWrapMs);
    if (!Start(context, rate.canusb != nullptr, true)) return;
    CAN_d.CAN_USB_Handle = can::canusb_Open(CAN_d.CAN_USB_SelectSerial.c_str(), (CAN_u.*rate.canusb).c_str(),
                                            static_cast<uint32_t>(CAN_u.CANUSB_ACCEPTANCE_CODE_ALL),
                                            static_cast<uint32_t>(CAN_u.CANUSB_ACCEPTANCE_MASK_ALL),
                                            static_cast<uint32_t>(CAN_u.CANUSB_FLAG_TIMESTAMP));
    if (CAN_d.CAN_USB_Handle < 1) return Refuse(context, kDeviceFailed, kDeviceFailedEnd);
    ShowOpened(context, rate.label);
    ArmForReceiving(context);

    CanusbReader reader(CAN_u);
    ReceiveLoop(context, unwrap, [&](ReceivedFrame& frame) { return reader.Read(CAN_d.CAN_USB_Handle, frame); });
    can::canusb_Close(CAN_d.CAN_USB_Handle);
    End(context);
}

int32_t ReceiveSession::Open_InterfaceCAN(const SessionContext& context, InterfaceCAN& IfCan_u,
                                          CAN_DB_Interface& IfCan_d) {
    const BitRate& rate = BitRateOf(context.device.t_bitRate);
    TimeUnwrap unwrap(kInterfaceWrapMs);
    if (!Start(context, rate.interface != nullptr, false)) return IfCan_u.IFCAN_ERROR_SUCCESS;
    const int32_t port = IfCan_d.Interface_CAN_FindNo(static_cast<int16_t>(IfCan_d.Interface_CAN_SelectNo));
    const int32_t opened = can::CanOpenPort(("IFCAN" + std::to_string(port)).c_str());
    IfCan_d.Interface_CAN_Handle = std::to_string(opened);
    IfCAN_Config config{};
    if (can::CanGetConfig(opened, &config) != IfCan_u.IFCAN_ERROR_SUCCESS) {
        can::CanClosePort(opened);
        IfCan_d.Interface_CAN_Handle = "-1";
    }
    if (HandleOf(IfCan_d.Interface_CAN_Handle) == -1) {
        Refuse(context, kDeviceFailed, kDeviceFailedEnd);
        can::CanDeactivate(-1);
        return can::CanClosePort(-1);
    }
    const int32_t handle = HandleOf(IfCan_d.Interface_CAN_Handle);
    config.baudrate = static_cast<uint32_t>(IfCan_u.*rate.interface);
    const int32_t silent_mode = context.form.device->t_silent_mode;
    if (silent_mode == 0) config.mode = static_cast<uint32_t>(IfCan_u.CAN_NORMAL_MODE);
    if (silent_mode == 1) config.mode = static_cast<uint32_t>(IfCan_u.CAN_LISTEN_ONLY_MODE);
    ShowOpened(context, rate.label);
    can::CanSetConfig(handle, &config);
    can::CanActivate(handle);
    ArmForReceiving(context);

    InterfaceReader reader(IfCan_u);
    ReceiveLoop(
        context, unwrap,
        [&](ReceivedFrame& frame) { return reader.Read(HandleOf(IfCan_d.Interface_CAN_Handle), frame); },
        interface_yields_);
    can::CanDeactivate(HandleOf(IfCan_d.Interface_CAN_Handle));
    const int32_t status = can::CanClosePort(HandleOf(IfCan_d.Interface_CAN_Handle));
    End(context);
    return status;
}

void ReceiveSession::Open_KvaserCAN(const SessionContext& context, KvaserCAN& kvCan_u, CAN_DB_Kvaser& kvCan_d) {
    const BitRate& rate = BitRateOf(context.device.t_bitRate);
    TimeUnwrap unwrap(kWrapMs);
    if (!Start(context, rate.kvaser != nullptr, true)) return;
    const int32_t channel = kvCan_d.Kvaser_DevChannel(static_cast<int16_t>(kvCan_d.KvCAN_SelectNo - 1));
    const int32_t opened = can::canOpenChannel(channel, kvCan_u.canOPEN_REQUIRE_INIT_ACCESS);
    if (opened < 0) return Refuse(context, kDeviceFailed, kDeviceFailedEnd);
    kvCan_d.KvCAN_Handle = std::to_string(opened);
    ShowOpened(context, rate.label);
    can::canSetBusParams(opened, kvCan_u.*rate.kvaser, 5, 2, 1, 1, 0);
    if (context.device.t_silent_mode == 0)
        can::canSetBusOutputControl(opened, static_cast<uint32_t>(kvCan_u.canDRIVER_NORMAL));
    if (context.device.t_silent_mode == 1)
        can::canSetBusOutputControl(opened, static_cast<uint32_t>(kvCan_u.canDRIVER_SILENT));
    ArmForReceiving(context);
    can::canBusOn(opened);

    KvaserReader reader(kvCan_u);
    ReceiveLoop(context, unwrap,
                [&](ReceivedFrame& frame) { return reader.Read(HandleOf(kvCan_d.KvCAN_Handle), frame); });
    can::canBusOff(HandleOf(kvCan_d.KvCAN_Handle));
    can::canClose(HandleOf(kvCan_d.KvCAN_Handle));
    End(context);
}
