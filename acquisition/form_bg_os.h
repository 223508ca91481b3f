#pragma once
#include "acquisition/acquisition_window.h"

namespace scope {
class Oscilloscope;
}

// Where the oscilloscope feed hands its samples: the oscilloscope window.
class OscilloscopeFeed {
public:
    // One sample of the oscilloscope at the millisecond time qx_time.
    virtual void Run_Graph(scope::Oscilloscope& OscilloDB, ELM327_Info& device, double qx_time) = 0;

protected:
    ~OscilloscopeFeed() = default;
};

// The hidden acquisition window of the oscilloscope window. Its tick decodes oscilloscope channels
// 1 .. 6 and keeps their minimum, maximum and average (the value kinds the oscilloscope can show),
// hands a sample to the oscilloscope at most once per the model's sampling period, and samples the
// data log. Its Interface session lets the window system run twice on every pass, so the screen
// keeps being drawn while frames keep coming.
class FormBG_OS : public AcquisitionWindow {
    Q_OBJECT
public:
    explicit FormBG_OS(QObject* parent = nullptr);

    // The oscilloscope channels 1 .. 6 are channel definitions 0 .. 5, whatever the view setting.
    static constexpr int32_t kScopeChannels = 6;

    scope::Oscilloscope* OscilloDB = nullptr;  // the shared oscilloscope model
    OscilloscopeFeed* FormGraph = nullptr;     // the window whose Run_Graph the tick calls

protected:
    void TickBody() override;

private:
    void KeepStatistics();
    void FeedOscilloscope();
};
