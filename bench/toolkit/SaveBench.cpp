// Saving a record shaped like the game's progress: an inventory with a few entries and two
// flags. Serialising alone, and the whole save (serialise, write a temporary file, flush it
// to disk, rename).
#include <benchmark/benchmark.h>

#include "BenchDataFolder.h"
#include "toolkit/foundation/Inventory.h"
#include "toolkit/foundation/PersitantDataUtils.h"
#include "toolkit/foundation/TUTypeStrId.h"

namespace {

enum class BenchCategory : int32_t { Coins = 0, Level = 1, BestScore = 2, Skin = 3 };
ENGINE_ENUM_VALUES(BenchCategory, Coins, Level, BestScore, Skin);
using BenchType = Tessel::Inventory::TUTypeStrId<BenchCategory>;

// Reflect names the fields that take part in serialising; a member added without a line there
// would not be part of the measured record.
struct BenchProgress {
    Tessel::Inventory::Inventory<BenchType> inventory;
    bool vibrationEnabled = true;
    bool audioEnabled = true;
    template <class R>
    static void Reflect(R& r) {
        r.Field("inventory", &BenchProgress::inventory);
        r.Field("vibrationEnabled", &BenchProgress::vibrationEnabled);
        r.Field("audioEnabled", &BenchProgress::audioEnabled);
    }
};

// Entries are keyed by a category together with a string id, which is how the two Skin entries can
// exist side by side under one category.
BenchProgress MakeProgress() {
    BenchProgress p;
    p.inventory.SetCount({BenchCategory::Coins, ""}, 1250);
    p.inventory.SetCount({BenchCategory::Level, ""}, 17);
    p.inventory.SetCount({BenchCategory::BestScore, ""}, 98231);
    p.inventory.SetCount({BenchCategory::Skin, "classic"}, 1);
    p.inventory.SetCount({BenchCategory::Skin, "neon"}, 0);
    return p;
}

void BM_SerializeProgress(benchmark::State& state) {
    BenchProgress p = MakeProgress();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Tessel::PersitantDataUtils::ToJson(p);
        // The record does not change in this loop, so the size kept from the last pass stands for
        // all of them.
        bytes = text.size();
        // Keeps the optimiser from discarding the string, whose contents are otherwise unused.
        benchmark::DoNotOptimize(text);
    }
    state.counters["fileBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeProgress);

void BM_SaveProgressToFile(benchmark::State& state) {
    BenchDataFolder folder("save");
    BenchProgress p = MakeProgress();
    int failures = 0;
    for (auto _ : state) {
        // The reward comes before the save, so successive saves work on a changing record instead
        // of repeating identical data. Its cost is part of the timed region.
        p.inventory.AddReward({BenchCategory::Coins, ""}, 1);
        // A failed save is counted and the loop goes on. A non-zero counter means that the timings
        // include saves that did not complete.
        if (!Tessel::PersitantDataUtils::SaveData("progress.json", p)) ++failures;
    }
    state.counters["failures"] = failures;
}
BENCHMARK(BM_SaveProgressToFile)->Unit(benchmark::kMicrosecond);

}  // namespace
