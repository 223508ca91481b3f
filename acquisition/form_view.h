#pragma once
// The contract every monitor window (the channel panels and the oscilloscope window) offers to
// the acquisition windows, the device selection and the dialogs. The shared objects belong to
// the start-up window; a monitor window only refers to them.
#include <cstdint>
#include <memory>
#include <string>

#include "can/hardware_text_sink.h"

class ELM327_Info;
class CANUSB;
class CAN_DB;
class InterfaceCAN;
class CAN_DB_Interface;
class KvaserCAN;
class CAN_DB_Kvaser;
class ChannelCells;
class QWidget;
namespace excel {
class Application;
}

class FormView : public HardwareTextSink {
public:
    ELM327_Info* device = nullptr;
    int32_t RxFlag = 0;  // 1 while a receive session runs
    CANUSB* CAN_u = nullptr;
    CAN_DB* CAN_d = nullptr;
    InterfaceCAN* IfCan_u = nullptr;
    CAN_DB_Interface* IfCan_d = nullptr;
    KvaserCAN* kvCan_u = nullptr;
    CAN_DB_Kvaser* kvCan_d = nullptr;
    std::shared_ptr<excel::Application> objExcel;  // the running session's spreadsheet instance, or none

    // TB_Status.Text and TB_Protocol.Text: the session's status and bit-rate texts.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetProtocolText(const std::string& text) = 0;
    // Cmb_Serect_Device: the chosen entry's text (Text), the chosen 0-based position (ListIndex).
    virtual std::string DeviceListText() const = 0;
    virtual void SetDeviceListIndex(int index) = 0;
    // The per-channel controls; none on the oscilloscope window.
    virtual ChannelCells* Cells() = 0;
    // The window itself, for its Enabled and Visible states.
    virtual QWidget& Window() = 0;

protected:
    ~FormView() = default;
};
