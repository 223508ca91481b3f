// Frames per second through each vendor's read call in fast replay, and the time of the full
// start-up search with the shipped bus description.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "can/discovery.h"
#include "can/driver_api.h"
#include "settings/elm327_info.h"
#include "tests/support/seams.h"
#include "tests/support/virtual_bus.h"

namespace {

// The shipped sample traffic on one device of each vendor, played as fast as it is read, over and over.
void DescribeFastSample(testsupport::VirtualBus& bus) {
    // The same three keys follow each vendor's section, so every device replays the shipped sample
    // log as fast as it is read and starts over at its end, and a read never runs out of frames
    // however many iterations the benchmark runs.
    const std::string keys = "log = " BRIVANE_BIN_DIR "/drivers/canbus_sample.log\nreplay = fast\nloop = yes\n";
    bus.Describe("[canusb]\nserial = BENCH001\n" + keys + "[interface]\nport = 1\n" + keys + "[kvaser]\nchannel = 0\n" +
                 keys);
}

void BM_CanusbRead(benchmark::State& state) {
    testsupport::VirtualBus bus;
    DescribeFastSample(bus);
    // The adapter is named by the serial the description gives its [canusb] section.
    const int32_t handle = can::canusb_Open("BENCH001", "500", 0, 0xFFFFFFFF, 1);
    CANMsg msg{};
    for (auto _ : state) {
        if (can::canusb_Read(handle, &msg) != 1) state.SkipWithError("no frame");
        benchmark::DoNotOptimize(msg);
    }
    can::canusb_Close(handle);
    // One frame is read per iteration, so the items-per-second figure reads as frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanusbRead);

void BM_InterfaceRead(benchmark::State& state) {
    testsupport::VirtualBus bus;
    DescribeFastSample(bus);
    const int32_t handle = can::CanOpenPort("IFCAN1");
    can::CanActivate(handle);
    IfCAN_Message message{};
    for (auto _ : state) {
        // Set again before every call because the call takes the count by pointer; each call asks
        // for one message, whatever the last call left there.
        int32_t count = 1;
        // This vendor's call answers 0 for a frame, unlike the CANUSB read, which answers 1.
        if (can::CanReceiveMessage(handle, &message, &count) != 0) state.SkipWithError("no frame");
        benchmark::DoNotOptimize(message);
    }
    can::CanDeactivate(handle);
    can::CanClosePort(handle);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterfaceRead);

void BM_KvaserRead(benchmark::State& state) {
    testsupport::VirtualBus bus;
    DescribeFastSample(bus);
    // Channel 0 is the one the [kvaser] section describes.
    const int32_t handle = can::canOpenChannel(0, 128);
    can::canBusOn(handle);
    int32_t id = 0;
    uint8_t data[8];
    uint32_t length = 0, flags = 0, time = 0;
    for (auto _ : state) {
        if (can::canRead(handle, &id, data, &length, &flags, &time) != 0) state.SkipWithError("no frame");
        benchmark::DoNotOptimize(data);
    }
    can::canBusOff(handle);
    can::canClose(handle);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvaserRead);

// Start-up's three searches with the description installed beside the libraries.
void BM_DiscoveryWithShippedBus(benchmark::State& state) {
    ::unsetenv("BRIVANE_CANBUS");
    const testsupport::SpecialFolders drivers("", "", BRIVANE_BIN_DIR "/drivers");
    const ELM327_Info device("/tmp");
    const InterfaceCAN IfCan_u;
    const KvaserCAN kvCan_u;
    for (auto _ : state) {
        // Built anew each pass, so the check below sees only this pass's findings.
        CAN_DB CAN_d;
        CAN_DB_Interface IfCan_d;
        CAN_DB_Kvaser kvCan_d;
        Find_CANUSB(device, CAN_d);
        Find_InterfaceCAN(device, IfCan_u, IfCan_d);
        Find_KvaserCAN(device, kvCan_u, kvCan_d);
        // The shipped description holds one device of each vendor, so the three counts must sum to
        // 3.
        if (CAN_d.CAN_USB_FindCount + IfCan_d.Interface_CAN_FindCount + kvCan_d.Kvaser_FindCount != 3)
            state.SkipWithError("the shipped bus should have one device of each vendor");
    }
}
BENCHMARK(BM_DiscoveryWithShippedBus)->Unit(benchmark::kMillisecond);

}  // namespace
