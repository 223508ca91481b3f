/*
 * Ties the receive sessions to the 30 ms tick. Each Open_ call builds a SessionContext from the
 * current form, the settings, the frame table, the log writer and the log session, and passes it
 * to the ReceiveSession, which shares the TickSchedule with the tick. A tick disarms the timer,
 * then does one of two things: once RxFlag is no longer 1 it writes the owed last log, and
 * otherwise it files waiting frames, runs the subclass's TickBody and rearms. The table and the
 * writer are made at first use and live as long as the window, so later sessions reuse them.
 */
#include "acquisition/acquisition_window.h"

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/form_view.h"

AcquisitionWindow::AcquisitionWindow(QObject* parent) : AcquisitionWindow(ReceiveSession::Yields::WhenIdle, parent) {}

AcquisitionWindow::AcquisitionWindow(ReceiveSession::Yields interface_yields, QObject* parent)
    : QObject(parent), session_(tick_, interface_yields) {
    connect(&TimerBackView, &ui::VbTimer::timeout, this, &AcquisitionWindow::TimerBackView_Timer);
}

AcquisitionWindow::~AcquisitionWindow() = default;

CAN_ReadDB& AcquisitionWindow::Rx_CANDATA() {
    if (!table_) table_ = std::make_unique<CAN_ReadDB>();
    return *table_;
}

Excel_OutputDB& AcquisitionWindow::Excel_DB() {
    if (!log_writer_) log_writer_ = std::make_unique<Excel_OutputDB>();
    return *log_writer_;
}

// Dereferences obj_Form and device, so both must be set before any Open_ call; the table and the
// writer are made here if they do not exist yet.
SessionContext AcquisitionWindow::Context() { return {*obj_Form, *device, Rx_CANDATA(), Excel_DB(), log_}; }

void AcquisitionWindow::Open_CANUSB(const std::shared_ptr<excel::Application>&, CANUSB& CAN_u, CAN_DB& CAN_d) {
    session_.Open_CANUSB(Context(), CAN_u, CAN_d);
}

int32_t AcquisitionWindow::Open_InterfaceCAN(const std::shared_ptr<excel::Application>&, InterfaceCAN& IfCan_u,
                                             CAN_DB_Interface& IfCan_d) {
    return session_.Open_InterfaceCAN(Context(), IfCan_u, IfCan_d);
}

void AcquisitionWindow::Open_KvaserCAN(const std::shared_ptr<excel::Application>&, KvaserCAN& kvCan_u,
                                       CAN_DB_Kvaser& kvCan_d) {
    session_.Open_KvaserCAN(Context(), kvCan_u, kvCan_d);
}

void AcquisitionWindow::RunPendingTick() {
    // The tick_running_ check keeps a call made from inside a running tick from entering the tick
    // again.
    if (TimerBackView.isEnabled() && !tick_running_) TimerBackView_Timer();
}

void AcquisitionWindow::TimerBackView_Timer() {
    // Sets tick_running_ for the whole tick and clears it on every exit, the early return
    // included.
    struct Running {
        explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
        ~Running() { flag_ = false; }
        bool& flag_;
    } running(tick_running_);

    // Disarmed first so that no timeout enters again while this tick runs; the timer is armed
    // again only at the end, and only while the session still receives.
    TimerBackView.setEnabled(false);
    if (obj_Form->RxFlag != 1) {
        WriteLastLog();
        return;
    }
    session_.FileWaitingFrames();
    TickBody();
    // RxFlag is read again after TickBody, and the timer is rearmed through tick_ only while it is
    // still 1.
    if (obj_Form->RxFlag == 1) tick_.Arm();
}

void AcquisitionWindow::WriteLastLog() {
    // The session's owed flag makes repeated calls write the file once per session.
    if (!session_.LastLogOwed()) return;
    WriteLastLogFile(log_, Excel_DB(), *device);
    session_.LastLogWritten();
}
