#pragma once
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "acquisition/log_sampling.h"
#include "platform/ui/timer.h"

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
class TimeUnwrap;
struct ReceivedFrame;
namespace excel {
class Application;
}

// A hidden acquisition window: it runs the receive sessions of its monitor window and, every
// 30 ms while one runs, its tick (decode, show, log). It has no widgets. The sessions and their
// steps are defined in receive_sessions.cpp, the rest in acquisition_window.cpp.
class AcquisitionWindow : public QObject {
    Q_OBJECT
public:
    // How a receive loop lets the window system run: once on every pass without a frame, or
    // twice on every pass, also after a filed frame (the oscilloscope's Interface session).
    enum class Yields { WhenIdle, TwiceEveryPass };

    explicit AcquisitionWindow(QObject* parent = nullptr);
    ~AcquisitionWindow() override;

    // The received-frame table and the log writer, each made at its first use.
    CAN_ReadDB& Rx_CANDATA();
    Excel_OutputDB& Excel_DB();
    ELM327_Info* device = nullptr;  // the shared settings
    FormView* obj_Form = nullptr;   // the monitor window of the current session

    // Interval 30 ms. A session arms it; each tick disarms it on entry and arms it again at its
    // end while the session runs; the first tick after the session writes the last log file.
    ui::VbTimer TimerBackView{30};

    // One whole receive session each, from opening the selected device to closing it once the
    // monitor window's RxFlag is no longer 1. The first argument is not used: the session takes
    // the spreadsheet instance from obj_Form. The Interface session answers the board status
    // of its last port close (0 after an unsupported bit rate).
    void Open_CANUSB(const std::shared_ptr<excel::Application>& objExcel, CANUSB& CAN_u, CAN_DB& CAN_d);
    int32_t Open_InterfaceCAN(const std::shared_ptr<excel::Application>& objExcel, InterfaceCAN& IfCan_u,
                              CAN_DB_Interface& IfCan_d);
    void Open_KvaserCAN(const std::shared_ptr<excel::Application>& objExcel, KvaserCAN& kvCan_u,
                        CAN_DB_Kvaser& kvCan_d);

    // True while a tick runs.
    bool TickRunning() const { return tick_running_; }
    // Runs the tick that a session left armed at once (the connect handler calls it as soon as
    // the session returns, so the last log file is written while the spreadsheet instance lives).
    void RunPendingTick();
    // The session's last log file, once: written by the first tick after the session, or when the
    // program ends without its windows, even while the session still receives. Touches no window.
    void WriteLastLog();

protected:
    AcquisitionWindow(Yields interface_yields, QObject* parent);

    // The tick's own work, with the timer already disarmed.
    virtual void TickBody() = 0;

    LogSession log_;

private:
    void TimerBackView_Timer();
    // Arms TimerBackView and notes when its tick falls due.
    void ArmTick();
    // Session start common to the three vendors; false when the vendor cannot run the bit rate.
    bool StartSession(bool bit_rate_supported, bool with_device_list_text);
    void ShowSessionOpened(const char* label);
    void ArmForReceiving();
    void EndSession();
    void Refuse(const char* line1, const char* line2);
    template <typename Read>
    void ReceiveLoop(TimeUnwrap& unwrap, Read read, Yields yields = Yields::WhenIdle);

    // A tick reads what waits in the device until it has nothing, at most this many records for
    // every millisecond since the tick was last armed and never longer than one interval (what the
    // loop may read without a yield). A full 1 Mbit/s bus brings some 21 frames a millisecond (58
    // in a storm of error frames), so every record that can have gathered is read; a device that
    // never runs dry (a flood) gives some 3,100 records a tick, read in about 0.3 ms of its 31 ms
    // period, so the tick keeps its pace.
    static constexpr double kWaitingRecordsPerMs = 100;
    // Files the frames waiting in the device through the running session's reader, time unwrap and
    // table (kWaitingRecordsPerMs); set by the receive loop while it runs. Each tick runs it before
    // it decodes.
    std::function<void()> file_waiting_frames_;
    std::unique_ptr<CAN_ReadDB> table_;
    std::unique_ptr<Excel_OutputDB> log_writer_;
    bool tick_running_ = false;
    const Yields interface_yields_ = Yields::WhenIdle;
    bool last_write_pending_ = false;  // from the start of receiving until the last log file is written
    double armed_ms_ = 0;              // qx_timeGetTime of the last arming
    // The last arming plus the interval: a read time past it comes after the tick is due (the
    // clock counts whole milliseconds).
    double tick_due_ms_ = 0;
};
