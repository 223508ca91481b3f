#pragma once
#include <QObject>
#include <cstdint>
#include <memory>

#include "acquisition/log_sampling.h"
#include "acquisition/receive_session.h"
#include "acquisition/tick_schedule.h"
#include "platform/ui/timer.h"

namespace excel {
class Application;
}

// A hidden acquisition window: it runs the receive sessions of its monitor window and, every
// 30 ms while one runs, its tick (decode, show, log). It has no widgets. The sessions are a part
// of their own (ReceiveSession), which the window owns and hands what they work with; the tick's
// timing (TickSchedule) is what the two share.
class AcquisitionWindow : public QObject {
    Q_OBJECT
public:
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
    AcquisitionWindow(ReceiveSession::Yields interface_yields, QObject* parent);

    // The tick's own work, with the timer already disarmed.
    virtual void TickBody() = 0;

    LogSession log_;

private:
    void TimerBackView_Timer();
    // What a session started now works with.
    SessionContext Context();

    std::unique_ptr<CAN_ReadDB> table_;
    std::unique_ptr<Excel_OutputDB> log_writer_;
    bool tick_running_ = false;
    TickSchedule tick_{TimerBackView};
    ReceiveSession session_;
};
