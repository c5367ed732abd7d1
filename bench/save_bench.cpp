// What a save of the player's progress costs: making the document (the record as the saved
// text), the whole save through the preference store (the document, the store's file written to
// a temporary file of its own, flushed to the disk and renamed over the old one), and, in the
// same run, a bare write, flush and rename of the same bytes, which no durable save can beat.
// Saves and bare writes take turns, so a slow moment of the disk falls on both; each figure is
// the median of its turns, and the ratio is the whole save's over the bare write's.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "progress/Helper.h"
#include "progress/SaveManager.h"
#include "progress/SaveState.h"

namespace {

constexpr double kDocumentGoalUs = 10.0;
constexpr double kSaveGoalRatio = 1.2;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A record well into the campaign: levels done, kinds unlocked, coins and gems.
SaveState Record(const engine::Clock& clock) {
    SaveState record(clock);
    record.numOfCompLevels = 12;
    record.numberOfCardsUnlocked = 7;
    record.numberOfGems = 140;
    record.didFinishTraining = true;
    return record;
}

// The floor: the same bytes written, flushed and renamed, with no document made.
bool BareWrite(const std::filesystem::path& file, const std::string& bytes) {
    const std::string tmp = file.string() + ".bare";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return written && flushed && std::rename(tmp.c_str(), file.c_str()) == 0;
}

void BM_Document(benchmark::State& state) {
    engine::ManualClock clock;
    const SaveState record = Record(clock);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = Helper::Serilaize(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Document)->Unit(benchmark::kMicrosecond);

void BM_SaveAgainstBareWrite(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skiff-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::ManualClock clock;
    const SaveState record = Record(clock);
    engine::PreferenceStore store(folder / "preferences.xml");
    SaveManager::SaveTo(store, record);
    std::ifstream in(store.file(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path bareFile = folder / "bare.xml";
    std::vector<double> saves, bares, documents;
    bool ok = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string text = Helper::Serilaize(record);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(text.data());
        ok = SaveManager::SaveTo(store, record) && ok;
        const auto t2 = std::chrono::steady_clock::now();
        ok = BareWrite(bareFile, bytes) && ok;
        const auto t3 = std::chrono::steady_clock::now();
        documents.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        saves.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        bares.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    std::filesystem::remove_all(folder);
    if (!ok) state.SkipWithError("a write failed");
    const double document = Median(documents), save = Median(saves), bare = Median(bares);
    const double ratio = bare > 0.0 ? save / bare : 0.0;
    state.counters["document_us"] = document;
    state.counters["save_ms"] = save;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = ratio;
    std::printf(
        "save of %zu bytes: the document %.1f us (goal <= %.0f us: %s); the whole save %.3f ms against a bare "
        "write, flush and rename of the same bytes %.3f ms: %.2f times (goal <= %.1f: %s)\n",
        bytes.size(), document, kDocumentGoalUs, document <= kDocumentGoalUs ? "met" : "missed", save, bare, ratio,
        kSaveGoalRatio, ratio <= kSaveGoalRatio ? "met" : "missed");
}
BENCHMARK(BM_SaveAgainstBareWrite)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
