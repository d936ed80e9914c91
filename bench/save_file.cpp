// Cost of writing and reading a played-in progress record (runs at every save and scene load).
#include <benchmark/benchmark.h>

#include "game/core/save_file.h"

namespace {

striker::SaveData playedRecord() {
    striker::SaveData d;
    d.match = 57;
    d.coins = 12345;
    // Twenty names go into each of three lists, 60 strings in all, beside a shuffle bag of ten
    // tickets.
    for (int i = 0; i < 20; ++i) {
        d.unlockedBalls.push_back("Ball" + std::to_string(i));
        d.unlockedShirts.push_back("Shirt" + std::to_string(i));
        d.unlockedHats.push_back("Hat" + std::to_string(i));
    }
    d.shuffleBag.assign(10, striker::PrizeTicket::XBallXHat);
    return d;
}

void BM_EncodeSaveFile(benchmark::State& state) {
    // Built once ahead of the loop, so only encoding is timed; DoNotOptimize keeps the unused
    // result from being discarded.
    const auto d = playedRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(striker::saveFile::Encode(d));
    }
}
BENCHMARK(BM_EncodeSaveFile);

void BM_DecodeSaveFile(benchmark::State& state) {
    const std::string bytes = striker::saveFile::Encode(playedRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(striker::saveFile::Decode(bytes));
    }
    // Every pass reads the same bytes, so iterations times the encoded size gives the throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSaveFile);

}  // namespace
