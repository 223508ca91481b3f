#pragma once
#include <cstdint>
#include <functional>

class CAN_DB;
class CAN_DB_Interface;
class CAN_DB_Kvaser;
class CAN_ReadDB;
class CANUSB;
class ELM327_Info;
class Excel_OutputDB;
class FormView;
class InterfaceCAN;
class KvaserCAN;
class TickSchedule;
class TimeUnwrap;
struct LogSession;

// What a receive session works with, all kept by the acquisition window that runs it.
struct SessionContext {
    FormView& form;              // the monitor window of the session
    ELM327_Info& device;         // the shared settings
    CAN_ReadDB& table;           // the received-frame table the session fills
    Excel_OutputDB& log_writer;  // the log writer the session prepares
    LogSession& log;             // the data log's state, which the session starts afresh
};

// The receive sessions of one acquisition window, one procedure per vendor, each from opening the
// selected device to closing it once the monitor window's RxFlag is no longer 1. A session arms the
// window's tick when it starts receiving and leaves it armed for the first tick after it, which
// writes its last log file; while it receives, the tick files the frames waiting in the device
// through it before it decodes.
class ReceiveSession {
public:
    // How a receive loop lets the window system run: once on every pass without a frame, or
    // twice on every pass, also after a filed frame (the oscilloscope's Interface session).
    enum class Yields { WhenIdle, TwiceEveryPass };

    ReceiveSession(TickSchedule& tick, Yields interface_yields) : tick_(tick), interface_yields_(interface_yields) {}

    // The Interface session answers the board status of its last port close (0 after an
    // unsupported bit rate).
    void Open_CANUSB(const SessionContext& context, CANUSB& CAN_u, CAN_DB& CAN_d);
    int32_t Open_InterfaceCAN(const SessionContext& context, InterfaceCAN& IfCan_u, CAN_DB_Interface& IfCan_d);
    void Open_KvaserCAN(const SessionContext& context, KvaserCAN& kvCan_u, CAN_DB_Kvaser& kvCan_d);

    // Files the frames waiting in the device of the session that receives, if one does, through its
    // reader, time unwrap and table (kWaitingRecordsPerMs).
    void FileWaitingFrames();

    // From the start of receiving until the session's last log file is written.
    bool LastLogOwed() const { return last_log_owed_; }
    void LastLogWritten() { last_log_owed_ = false; }

private:
    // Session start common to the three vendors; false when the vendor cannot run the bit rate.
    static bool Start(const SessionContext& context, bool bit_rate_supported, bool with_device_list_text);
    static void ShowOpened(const SessionContext& context, const char* label);
    static void Refuse(const SessionContext& context, const char* line1, const char* line2);
    void ArmForReceiving(const SessionContext& context);
    void End(const SessionContext& context);
    template <typename Read>
    void ReceiveLoop(const SessionContext& context, TimeUnwrap& unwrap, Read read, Yields yields = Yields::WhenIdle);

    // A tick reads what waits in the device until it has nothing, at most this many records for
    // every millisecond since the tick was last armed and never longer than one interval (what the
    // loop may read without a yield). A full 1 Mbit/s bus brings some 21 frames a millisecond (58
    // in a storm of error frames), so every record that can have gathered is read; a device that
    // never runs dry (a flood) gives some 3,100 records a tick, read in about 0.3 ms of its 31 ms
    // period, so the tick keeps its pace.
    static constexpr double kWaitingRecordsPerMs = 100;

    TickSchedule& tick_;
    const Yields interface_yields_;
    // Set by the receive loop while it runs.
    std::function<void()> file_waiting_frames_;
    bool last_log_owed_ = false;
};
