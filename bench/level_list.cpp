// Start-up cost of the remote level list: parsing a large list and resolving it against a
// catalogue of the same size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/levels/json_data_parser.h"
#include "game/levels/level.h"
#include "game/levels/volta_initializer.h"

namespace {

// Builds a remote list as JSON text and a catalogue whose levels hold the same stages in the
// opposite order, then times the parser alone and the initializer's whole pass over both. The two
// sides match because they take their stage names from StageName and their sizes from these
// constants.
constexpr int kLevels = 200;
constexpr int kStagesPerLevel = 4;

// Gives a level four neighbouring numbers, wrapped into 0 to 63: level 9, stage 3 is (63 + 3) % 64
// = 2, so "Stage2". The stage collection in BM_ResolveLevelList has to cover the same 64 names.
std::string StageName(int level, int stage) {
    return "Stage" + std::to_string((level * 7 + stage) % 64);
}

std::string RemoteText() {
    std::string list;
    for (int i = 0; i < kLevels; ++i) {
        list += i ? "," : "";
        // Level 0 lists Stage3, Stage2, Stage1, Stage0. The comma is left out at s = 0, the last
        // stage written because s counts down.
        list += R"({"name": "level )" + std::to_string(i) + R"(", "stages": [)";
        // Reversed order, so every level needs a copy.
        for (int s = kStagesPerLevel - 1; s >= 0; --s)
            list += R"({"name": ")" + StageName(i, s) + "\"}" + (s ? "," : "");
        list += "]}";
    }
    return R"({"levels": {"basicLevels": [)" + list +
           R"(], "bonusLevels": [], "bigGameLevels": []}})";
}

void BM_ParseLevelList(benchmark::State& state) {
    const std::string text = RemoteText();
    for (auto _ : state) {
        // A new list for each pass, so results can't pile up from one to the next.
        VoltaInitializer::DataList list;
        benchmark::DoNotOptimize(JsonDataParser::ParseData(text, list));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLevelList);

void BM_ResolveLevelList(benchmark::State& state) {
    eng::log::setStderrLevel(eng::log::Level::Error);
    std::vector<std::unique_ptr<Level>> owned;
    LevelCollection levels;
    StageCollection stages;
    for (int s = 0; s < 64; ++s)
        stages.stages.push_back(eng::Prefab{"Stage" + std::to_string(s)});
    for (int i = 0; i < kLevels; ++i) {
        auto level = std::make_unique<Level>();
        level->name = "Level" + std::to_string(i);
        for (int s = 0; s < kStagesPerLevel; ++s)
            level->field.push_back(eng::Prefab{StageName(i, s)});
        // The collection keeps a plain pointer while `owned` keeps the level alive; the pointer
        // must be taken before the move below empties `level`.
        levels.levels.push_back(level.get());
        owned.push_back(std::move(level));
    }
    auto* initializer =
        eng::World::instance().create("Initializer")->addComponent<VoltaInitializer>();
    initializer->levelCollection = &levels;
    initializer->stageCollection = &stages;
    const std::string text = RemoteText();
    // The source is static but refers to the local text, so it has to be reset before this
    // function returns.
    GameInitializer::jsonLevelListSource = [&] { return std::optional<std::string>(text); };
    for (auto _ : state) {
        initializer->InitializeGameAfterLoading();
        benchmark::DoNotOptimize(VoltaInitializer::basicLevels.data());
    }
    GameInitializer::jsonLevelListSource = nullptr;
    // The initializer points at the local collections, so it is removed while they still exist.
    eng::World::instance().clear();
}
// Every run keeps its level copies for the life of the process, so the count is fixed.
BENCHMARK(BM_ResolveLevelList)->Iterations(100);

}  // namespace
