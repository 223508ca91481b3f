/*
 * Benchmarks filing into a CAN_ReadDB that holds 4000 identifiers. One benchmark finds a held
 * identifier's slot and writes a frame into it; the other places an identifier smaller than all
 * the held ones.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "acquisition/can_read_db.h"

namespace {

constexpr std::int32_t kHeld = 4000;

// Identifiers 10, 13, 16, ... standard, with 50 shown channels bound across them.
struct FullTable {
    ELM327_Info device{"/opt/brivane"};
    std::unique_ptr<CAN_ReadDB> table = std::make_unique<CAN_ReadDB>();

    FullTable() {
        device.t_ViewCh = 50;
        // Channel j is bound to the identifier of entry j*80: 10, 250, and so on up to 11770 for j
        // = 49. All of these are held.
        for (std::int16_t j = 0; j < 50; ++j) device.ch_CanID(j) = Identifier(j * 80);
        Refill();
    }
    // Strictly increasing, so the 4000 identifiers are distinct: k = 0 gives 10 and k = 3999 gives
    // 12007.
    static std::int32_t Identifier(std::int32_t k) { return 10 + 3 * k; }
    void Refill() {
        table->Param_ALL_Clear();
        for (std::int32_t k = 0; k < kHeld; ++k) table->CAN29_Received_ID_Insert(device, Identifier(k), 0);
    }
};

// A frame of an identifier already held: search, then write into its slot.
void BM_FileFrameOfHeldIdentifier(benchmark::State& state) {
    FullTable full;
    std::mt19937 random(1);
    // The seed is fixed, so every run files the same 4096 arrivals. The mask 4095 below wraps the
    // index over them.
    std::vector<std::int32_t> arrivals(4096);
    for (auto& id : arrivals) id = FullTable::Identifier(static_cast<std::int32_t>(random() % kHeld));
    const std::array<std::uint8_t, 8> data{1, 2, 3, 4, 5, 6, 7, 8};
    double time = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::int32_t id = arrivals[next++ & 4095];
        const std::int32_t position = full.table->CAN29_Received_ID_Place(full.device, id, 0);
        full.table->CAN29_Frame_Write(position, 8, data, time, time);
        time += 1;
    }
    // Reading one result keeps the compiler from dropping the writes.
    benchmark::DoNotOptimize(full.table->CAN29_ReceivedTime(0));
}
BENCHMARK(BM_FileFrameOfHeldIdentifier);

// The 4001st identifier, smaller than all: every entry and every bound channel moves.
void BM_FileFrameOfNewSmallestIdentifier(benchmark::State& state) {
    FullTable full;
    const std::array<std::uint8_t, 8> data{};
    for (auto _ : state) {
        const std::int32_t position = full.table->CAN29_Received_ID_Place(full.device, 0, 0);
        full.table->CAN29_Frame_Write(position, 8, data, 1.0, 1.0);
        state.PauseTiming();
        // The table is refilled untimed after each insert, so every iteration places identifier 0
        // into a full table of 4000.
        full.Refill();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FileFrameOfNewSmallestIdentifier)->Iterations(2000);

}  // namespace
