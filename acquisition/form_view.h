#pragma once
// The contract every monitor window (the channel panels and the oscilloscope window) offers to
// the acquisition windows, the device selection and the dialogs. The shared objects belong to
// the start-up window; a monitor window only refers to them.
#include <cstdint>
#include <memory>
#include <string>

#include "can/hardware_text_sink.h"
#include "can/shared_objects.h"
#include "settings/log_format.h"

class ChannelCells;
class QWidget;
namespace excel {
class Application;
}

// The shared objects are the pointers `device`, `CAN_u` ... `kvCan_d` of SharedPointers.
class FormView : public HardwareTextSink, public SharedPointers {
public:
    int32_t RxFlag = 0;                            // 1 while a receive session runs
    std::shared_ptr<excel::Application> objExcel;  // the running session's spreadsheet instance, or none

    // TB_Status.Text and TB_Protocol.Text: the session's status and bit-rate texts.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetProtocolText(const std::string& text) = 0;
    // TB_Status.Text while the session receives: it names the log's kind while logging is on.
    void ShowReceiving(log_format::Format log, bool logging);
    // Cmb_Serect_Device: the chosen entry's text (Text), the chosen 0-based position (ListIndex).
    virtual std::string DeviceListText() const = 0;
    virtual int DeviceListIndex() const = 0;
    virtual void SetDeviceListIndex(int index) = 0;
    // The session cannot go on (the device failed, or cannot run the bit rate): the window tells
    // the person at it, in lines joined by CR LF, and the session ends once they have read it.
    virtual void TellSessionRefused(const std::string& text) = 0;
    // A log file of the session could not be saved, for the reason given: the window tells the
    // person at it without waiting for an answer, so the session goes on.
    virtual void TellLogNotSaved(const std::string& path, const std::string& reason) = 0;
    // The per-channel controls; none on the oscilloscope window.
    virtual ChannelCells* Cells() = 0;
    // The window itself, for its Enabled and Visible states.
    virtual QWidget& Window() = 0;

protected:
    ~FormView() = default;
};
