#include "acquisition/acquisition_window.h"

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/form_view.h"
#include "valuelib/binding/mervic_binding.h"

AcquisitionWindow::AcquisitionWindow(QObject* parent) : AcquisitionWindow(Yields::WhenIdle, parent) {}

AcquisitionWindow::AcquisitionWindow(Yields interface_yields, QObject* parent)
    : QObject(parent), interface_yields_(interface_yields) {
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

void AcquisitionWindow::RunPendingTick() {
    if (TimerBackView.isEnabled() && !tick_running_) TimerBackView_Timer();
}

void AcquisitionWindow::TimerBackView_Timer() {
    struct Running {
        explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
        ~Running() { flag_ = false; }
        bool& flag_;
    } running(tick_running_);

    TimerBackView.setEnabled(false);
    if (obj_Form->RxFlag != 1) {
        WriteLastLog();
        return;
    }
    if (file_waiting_frames_) file_waiting_frames_();
    TickBody();
    if (obj_Form->RxFlag == 1) ArmTick();
}

void AcquisitionWindow::WriteLastLog() {
    if (!last_write_pending_) return;
    WriteLastLogFile(log_, Excel_DB(), *device);
    // Done only once the file is written: the log writer lets events run, and the program may end
    // in them; that end writes it again.
    last_write_pending_ = false;
}

void AcquisitionWindow::ArmTick() {
    TimerBackView.setEnabled(true);
    armed_ms_ = mervic::qx_timeGetTime();
    tick_due_ms_ = armed_ms_ + TimerBackView.interval();
}
