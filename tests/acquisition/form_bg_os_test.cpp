// The oscilloscope's acquisition window: its feed tick and its receive sessions against the
// driver libraries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "acquisition/form_bg_os.h"
#include "platform/win/events.h"
#include "settings/oscilloscope.h"
#include "tests/acquisition/session_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/seams.h"

namespace {

using sessiontest::Vendor;
using testing::ElementsAre;

// The oscilloscope as the feed sees it: each sample's time and the decoded value of channel 1
// then. `while_sampling` runs inside each sample.
class RecordingFeed : public OscilloscopeFeed {
public:
    struct Sample {
        double qx_time, channel1;
    };

    explicit RecordingFeed(const CAN_ReadDB& table) : table_(table) {}

    void Run_Graph(scope::Oscilloscope&, ELM327_Info&, double qx_time) override {
        if (while_sampling) while_sampling();
        samples.push_back({qx_time, table_.CAN11_Value(0)});
    }

    std::function<void()> while_sampling;
    std::vector<Sample> samples;

private:
    const CAN_ReadDB& table_;
};

class ScopeSession : public ::testing::Test {
protected:
    ScopeSession() {
        oscilloscope->Param_ALL_Default();
        s.device.t_ViewCh = 6;
        s.bg.OscilloDB = oscilloscope.get();
        s.bg.FormGraph = &feed;
        s.bg.Excel_DB();  // made now, as a session start makes it, not inside a timed tick
    }

    // One tick as the timer would run it during a session.
    void Tick() {
        s.panel.RxFlag = 1;
        s.bg.TimerBackView.setEnabled(true);
        s.bg.RunPendingTick();
    }

    sessiontest::SessionOf<FormBG_OS> s;
    std::unique_ptr<scope::Oscilloscope> oscilloscope = std::make_unique<scope::Oscilloscope>();
    RecordingFeed feed{s.bg.Rx_CANDATA()};
};

// The first tick after the memory reset always samples; the next sample comes once the sampling
// period has passed since the end of the previous one, however long that one took. The clock
// stands still but where the test moves it.
TEST_F(ScopeSession, FeedSamplesAtMostOncePerPeriodCountedFromTheEndOfTheLastSample) {
    s.device.t_LogSave_Enable = 0;
    double now = 5000;
    const testsupport::CompanionClock clock{[&] { return now; }};
    feed.while_sampling = [&] { now += 25; };  // longer than the period
    EXPECT_EQ(oscilloscope->t_sampling_timer_x, -1.0);
    Tick();
    ASSERT_EQ(feed.samples.size(), 1u);
    EXPECT_EQ(feed.samples[0].qx_time, 5000);
    EXPECT_EQ(oscilloscope->t_sampling_timer_x, 5025) << "the end of the sample";
    EXPECT_TRUE(s.bg.TimerBackView.isEnabled()) << "armed again while the session runs";

    feed.while_sampling = nullptr;
    const struct {
        double now;
        size_t samples;
    } ticks[] = {{5025, 1}, {5034, 1}, {5035, 2}, {5044, 2}, {5045, 3}};
    for (const auto& tick : ticks) {
        now = tick.now;
        Tick();
        EXPECT_EQ(feed.samples.size(), tick.samples) << "at " << tick.now;
    }
    EXPECT_EQ(feed.samples.back().qx_time, 5045);
    EXPECT_EQ(oscilloscope->t_sampling_timer_x, 5045);
}

// Channels 1 .. 6 whatever the view setting, and their statistics whatever their analysis
// setting: channel 7 is bound but not decoded, channel 2 is kept although its analysis is off.
// The session's first frame, at receive time 0, starts them.
TEST_F(ScopeSession, TickDecodesTheSixScopeChannelsAndKeepsTheirStatistics) {
    s.bus.File("frames.log",
               "(1.000) can0 100#0007\n(1.100) can0 100#0000\n(1.200) can0 100#0000\n"
               "(1.300) can0 100#0005\n(1.400) can0 100#0003\n");
    s.Describe("log = frames.log");
    s.device.t_ViewCh = 8;
    for (int32_t i : {0, 1, 5, 6}) s.DefineChannel(i, 0x100, 0, 1, i == 0 ? 1 : 0);
    s.device.t_LogSampling = 1;
    s.Run(Vendor::Canusb, [&] { return !feed.samples.empty() && feed.samples.back().channel1 == 3; });
    CAN_ReadDB& table = s.bg.Rx_CANDATA();
    for (int32_t i : {0, 1, 5}) {
        EXPECT_EQ(table.CAN11_Value(i), 3) << i;
        EXPECT_EQ(table.CAN11_ValueMIN(i), 0) << i;
        EXPECT_EQ(table.CAN11_ValueMAX(i), 7) << i;
        EXPECT_EQ(table.CAN11_ValueAVG(i), 3) << i;
        EXPECT_EQ(table.CAN11_ValueAVG_count(i), 5) << i;
    }
    EXPECT_EQ(table.ch_Receive(6), 1);
    EXPECT_EQ(table.CAN11_Value(6), 0);
    EXPECT_EQ(table.CAN11_ValueMAX(6), 0);

    // The first tick after the session writes the last log file and samples nothing more.
    const size_t samples = feed.samples.size();
    s.bg.RunPendingTick();
    EXPECT_FALSE(s.bg.TimerBackView.isEnabled());
    EXPECT_EQ(feed.samples.size(), samples);
    ASSERT_THAT(testsupport::FileNames(s.folders.Program()), ElementsAre("QZ24011513-001.csv"));
    const std::string log = testsupport::ReadFile(s.folders.Program() + "/QZ24011513-001.csv");
    EXPECT_NE(log.find("[ms] ,ch1,ch2,ch3,ch4,ch5,ch6,ch7,ch8\r\n"), std::string::npos);
    EXPECT_NE(log.find(" , 3 , 3 , 0 , 0 , 0 , 3 , 0 , 0\r\n"), std::string::npos);
}

// The Interface session lets events run twice on every pass, also while frames keep coming, so
// the screen is fed during a flood; the other sessions yield only on passes without a frame and
// once for each tick that falls due while frames keep coming. The device never runs dry, so the
// ticks, which file what waits in it, never leave the loop a pass without a frame.
TEST(ScopeSessionLoop, InterfaceSessionYieldsTwiceOnEveryPass) {
    constexpr size_t kTicks = 8;
    for (const Vendor vendor : {Vendor::Interface, Vendor::Canusb}) {
        SCOPED_TRACE(sessiontest::VendorName(vendor));
        sessiontest::SessionOf<FormBG_OS> s;
        auto oscilloscope = std::make_unique<scope::Oscilloscope>();
        oscilloscope->Param_ALL_Default();
        RecordingFeed feed(s.bg.Rx_CANDATA());
        s.bg.OscilloDB = oscilloscope.get();
        s.bg.FormGraph = &feed;
        s.device.t_LogSave_Enable = 0;
        s.DefineChannel(0, 0x100, 0, 1, 0);
        s.bus.File("flood.log", "(1.000) can0 100#0001\n(1.001) can0 100#0002\n");
        s.Describe("log = flood.log\nreplay = fast\nloop = yes");
        const long long yields_before = win::DoEventsCalls();
        s.Run(vendor, [&] { return feed.samples.size() >= kTicks; });
        const long long yields = win::DoEventsCalls() - yields_before;
        const auto ticks = static_cast<long long>(feed.samples.size());
        if (vendor == Vendor::Interface) {
            EXPECT_GE(yields, 100 * ticks);
            EXPECT_EQ(yields % 2, 0);
        } else {
            EXPECT_LE(yields, 10 * ticks);
        }
    }
}

}  // namespace
