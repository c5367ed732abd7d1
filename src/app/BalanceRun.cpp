/*
 * Plays the game with the autopilot and turns the outcome into Markdown tables of how hard each
 * level is. The default mode starts a separate runtime for every level and seed from a prepared
 * save record; the campaign mode keeps one runtime per seed and plays on from level to level. In
 * both, a loop alternates the autopilot's step with a fixed-length frame, while an event listener
 * parses the runtime's text lines into per-stage results. Those results are summed per row once
 * the level ends. Tables go to `out`, while progress and speed go to `err`, so the report can be
 * redirected alone.
 */
#include "app/BalanceRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/Autopilot.h"
#include "app/RunSetup.h"
#include "engine/Runtime.h"
#include "progress/SaveManager.h"
#include "progress/SaveState.h"
#include "scenes/SceneCatalog.h"

namespace app {
namespace {

constexpr int kLevels = 16;
// Sizes the per-kind sums and caps the unlocked cards in a prepared record. The campaign heading
// and its `kinds` list spell out the seven by name, so they have to change together with this
// number.
constexpr int kUnlockableKinds = 7;

// "stage started: level 3, stage 2/5": the 0-based stage and the stage count, or false.
bool ReadStage(std::string_view line, std::string_view prefix, int& stage, int& stages) {
    // On any mismatch the function returns before it writes to `stage` or `stages`, so the
    // caller's values stay as they were.
    if (line.substr(0, prefix.size()) != prefix) return false;
    const std::size_t at = line.find(", stage ");
    if (at == std::string_view::npos) return false;
    // Skips the 8 characters of ", stage "; the copy gives `sscanf` the terminating zero that a
    // string view does not promise.
    const std::string rest(line.substr(at + 8));
    int s = 0, n = 0;
    // Requires 1 <= s <= n, so the 0-based index handed back is always below the stage count;
    // `Note` indexes its vector on the strength of this.
    if (std::sscanf(rest.c_str(), "%d/%d", &s, &n) != 2 || s < 1 || n < s) return false;
    stage = s - 1;
    stages = n;
    return true;
}

// Takes its own copy because it sorts. An even count averages the middle two: 10, 20, 30, 50 gives
// 25. No values give 0, which is what the tables show for a stage nobody cleared.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

std::string Percent(int part, int whole) {
    char s[16];
    // Adding half of `whole` rounds to the nearest percent in integer arithmetic: 2 of 3 is (200 +
    // 1) / 3 = 67. A zero `whole` gives 0% instead of a division by zero.
    std::snprintf(s, sizeof s, "%d%%", whole ? (100 * part + whole / 2) / whole : 0);
    return s;
}

}  // namespace

// Folds one event line into `level`; lines it does not recognise change nothing. `started` belongs
// to the caller because it has to survive from a stage's start line to its cleared line.
void BalanceRun::Note(std::string_view line, double time, Level& level, double& started) {
    int s = 0, n = 0;
    // Grows the list to the announced stage count on first use and never shrinks it, so stages
    // that were not reached still have an entry. It reads `n` by reference, so it may be called
    // only after `ReadStage` succeeded.
    auto at = [&](int index) -> Stage& {
        if (static_cast<int>(level.stages.size()) < n) level.stages.resize(static_cast<std::size_t>(n));
        return level.stages[static_cast<std::size_t>(index)];
    };
    if (ReadStage(line, "stage started:", s, n)) {
        // A repeated start line moves the start, so a stage's clear time runs from its latest
        // start, not its first.
        started = time;
        at(s).reached = true;
    } else if (ReadStage(line, "stage cleared:", s, n)) {
        Stage& st = at(s);
        // Only the first clear sets the time; a later one leaves it alone.
        if (!st.cleared) st.seconds = time - started;
        st.cleared = true;
    } else if (ReadStage(line, "player down:", s, n)) {
        ++at(s).deaths;
    } else if (line.substr(0, 10) == "level won:") {
        level.won = true;
    }
}

// Plays one level in a runtime of its own until it is won, the cap is reached or `watch` returns
// false. In the last two cases the result holds whatever was noted so far, with `won` still false.
BalanceRun::Level BalanceRun::PlayLevel(int levelIndex, std::uint64_t seed, const Options& options,
                                        double capSeconds, const FrameWatch& watch,
                                        const EventWatch& events) {
    Options o = options;
    o.seed = seed;
    engine::RuntimeOptions ro = RuntimeOptionsFor(o);
    ro.services.dataDir.clear();  // in memory: a measurement leaves the player's progress alone
    engine::Runtime runtime(ro);
    // Results arrive through the event listener, so the log gets an empty sink and no capacity.
    runtime.services().log().SetSink({});
    runtime.services().log().SetCapacity(0);

    // A player who has finished the training and every level before this one.
    SaveState record(runtime.services().clock());
    record.numOfCompLevels = levelIndex;
    // Cards follow the levels finished until all kinds are unlocked: index 3 gives 3 cards, index
    // 10 gives 7. Gems have no such limit.
    record.numberOfCardsUnlocked = std::min(levelIndex, kUnlockableKinds);
    record.numberOfGems = levelIndex;
    record.didFinishTraining = true;
    record.didFinishShopTutorial = true;
    record.didFinishGreenWeaponTutorial = true;
    record.didFinishBlueWeaponTutorial = true;
    record.didFinishRedWeaponTutorial = true;
    // Stored before the scene loads, so that what reads the record at start-up finds the level to
    // play.
    SaveManager::SaveTo(runtime.services().preferences(), record);

    Level level;
    double started = 0.0;
    // Set before the scene loads, so lines raised during loading are noted too. Each line is noted
    // first and then passed on to the caller's `events`, if there is one.
    runtime.events().SetListener([&](std::string_view line) {
        Note(line, runtime.time().time(), level, started);
        if (events) events(line);
    });

    scenes::RegisterAllScenes(runtime, options.gameData.string());
    runtime.LoadSceneNow(scenes::StartSceneName());
    AutopilotSettings settings;
    settings.seed = seed;
    Autopilot pilot(runtime, settings);
    // Every frame advances by the same step whatever the real speed, for example 0.02 s at 50 fps,
    // so times are measured in game time.
    const double dt = 1.0 / options.fps;
    // The cap is checked on the unscaled clock, while the time returned below comes from the
    // scaled one; the two can differ.
    while (!level.won && runtime.time().unscaledTime() < capSeconds) {
        pilot.Step();
        runtime.Frame(dt);
        if (watch && !watch(runtime)) break;
    }
    level.seconds = runtime.time().time();
    return level;
}

// Each run carries its progress from level to level, so no record is prepared here. A row's deaths
// are divided by the runs that reached the level, its wins by all runs.
int BalanceRun::RunCampaign(std::ostream& out, std::ostream& err) {
    const std::uint64_t firstSeed = options_.seed.value_or(1);
    const int runs = static_cast<int>(options_.runs);
    struct Row {
        int won = 0, reached = 0, deaths = 0;
        std::vector<double> times;
        double kindLevels[kUnlockableKinds] = {};
    };
    std::vector<Row> rows(kLevels);
    char line[512];
    std::snprintf(line, sizeof line,
                  "Campaign: %d fresh records (seeds from %llu) played by the autopilot through all %d levels, "
                  "with every chest, upgrade and purchase for gems on the way; per level the share of runs "
                  "that won it, the deaths per run, the median game time from its first stage to its win, "
                  "and the seven kinds' mean levels (green, fan, magnet, blue, tower, tent, red) after it.",
                  runs, static_cast<unsigned long long>(firstSeed), kLevels);
    out << line << "\n\n";
    auto wallStart = std::chrono::steady_clock::now();
    double gameSeconds = 0.0;
    for (int r = 0; r < runs; ++r) {
        Options o = options_;
        o.seed = firstSeed + static_cast<std::uint64_t>(r);
        engine::RuntimeOptions ro = RuntimeOptionsFor(o);
        ro.services.dataDir.clear();  // in memory: a measurement leaves the player's progress alone
        engine::Runtime runtime(ro);
        runtime.services().log().SetSink({});
        runtime.services().log().SetCapacity(0);
        // The level in play (0-based, from the stage lines), its start, and whether it is won.
        int current = -1, won = 0;
        double levelStart = 0.0;
        Level level;
        double started = 0.0;
        bool stalled = false;
        runtime.events().SetListener([&](std::string_view l) {
            int s = 0, n = 0;
            if (ReadStage(l, "stage started:", s, n)) {
                const std::string text(l);
                int number = 0;
                // Only a new level number resets the tally; restarting the same level keeps its
                // deaths and start time. The line's number is 1-based, so "level 3" makes
                // `current` 2.
                if (std::sscanf(text.c_str(), "stage started: level %d", &number) == 1 && number - 1 != current) {
                    current = number - 1;
                    level = {};
                    levelStart = runtime.time().time();
                }
            }
            // Has to follow the reset above, which would otherwise wipe the stage this line has
            // just marked as reached.
            Note(l, runtime.time().time(), level, started);
            if (l.substr(0, 10) == "level won:" && current >= 0 && current < kLevels) {
                Row& row = rows[static_cast<std::size_t>(current)];
                ++row.won;
                for (const Stage& st : level.stages) row.deaths += st.deaths;
                // Counts from the level's first stage line, so failed attempts are included.
                row.times.push_back(runtime.time().time() - levelStart);
                const SaveState& rec = *SaveManager::instance->state;
                // The order must match the names in the heading, since the columns are told apart
                // by position alone.
                const int kinds[kUnlockableKinds] = {rec.greenLevel, rec.fanLevel,   rec.magnetLevel, rec.blueLevel,
                                                     rec.towerLevel, rec.tentLevel, rec.redLevel};
                // Stored levels count from 0 and are shown from 1: two wins with 0 and 2 stored
                // add 1 + 3, a mean of 2.0.
                for (int k = 0; k < kUnlockableKinds; ++k) row.kindLevels[k] += kinds[k] + 1;
                ++won;
            }
        });
        scenes::RegisterAllScenes(runtime, options_.gameData.string());
        runtime.LoadSceneNow(scenes::StartSceneName());
        AutopilotSettings settings;
        settings.seed = *o.seed;
        Autopilot pilot(runtime, settings);
        const double dt = 1.0 / options_.fps;
        int reachedBefore = -1;
        while (won < kLevels) {
            pilot.Step();
            runtime.Frame(dt);
            // The listener changes `current` while the game runs; comparing after the frame counts
            // each level once, not once per frame.
            if (current != reachedBefore && current >= 0) {
                ++rows[static_cast<std::size_t>(current)].reached;
                reachedBefore = current;
            }
            // A level the autopilot cannot win ends the campaign there.
            if (current >= 0 && runtime.time().time() - levelStart > kCapSeconds) {
                stalled = true;
                // The listener adds deaths only at a win, so a level that ran out of time hands
                // its deaths over here.
                for (const Stage& st : level.stages) rows[static_cast<std::size_t>(current)].deaths += st.deaths;
                break;
            }
        }
        gameSeconds += runtime.time().unscaledTime();
        std::snprintf(line, sizeof line, "campaign: seed %llu: %d levels won%s, %.0f s of game time",
                      static_cast<unsigned long long>(*o.seed), won, stalled ? " (stuck on the next)" : "",
                      runtime.time().unscaledTime());
        err << line << '\n';
    }
    out << "| Level | Won | Deaths per run | Median time | Kind levels after it |\n";
    out << "|---:|---:|---:|---:|:---|\n";
    for (int k = 0; k < kLevels; ++k) {
        const Row& row = rows[static_cast<std::size_t>(k)];
        std::string kinds;
        for (int i = 0; i < kUnlockableKinds; ++i) {
            char v[16];
            std::snprintf(v, sizeof v, "%s%.1f", i ? " " : "", row.won ? row.kindLevels[i] / row.won : 0.0);
            kinds += v;
        }
        std::snprintf(line, sizeof line, "| %d | %s | %.1f | %.0f s | %s |\n", k + 1, Percent(row.won, runs).c_str(),
                      row.reached ? static_cast<double>(row.deaths) / row.reached : 0.0, Median(row.times),
                      kinds.c_str());
        out << line;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::snprintf(line, sizeof line, "speed: %.1f game seconds per wall-clock second (%.1f s of wall time)",
                  wall > 0 ? gameSeconds / wall : 0.0, wall);
    err << line << '\n';
    return 0;
}

// Every level is played with the same seeds, so rows compare like with like: 3 runs from seed 5
// use 5, 6 and 7. The return value is 0 however many levels were won.
int BalanceRun::Run(std::ostream& out, std::ostream& err) {
    if (options_.campaign) return RunCampaign(out, err);
    const std::uint64_t firstSeed = options_.seed.value_or(1);
    const int runs = static_cast<int>(options_.runs);
    struct Row {
        int cleared = 0, clean = 0, deaths = 0;
        std::vector<double> times;
    };
    char line[256];
    std::snprintf(
        line, sizeof line,
        "Balance: every level played by the autopilot, %d seeds each (from %llu); per stage the share of "
        "runs that cleared it, cleared it without losing the raft, the deaths per run and the median game "
        "time of a clear.",
        runs, static_cast<unsigned long long>(firstSeed));
    out << line << "\n\n";
    out << "| Level | Stage | Cleared | Without a death | Deaths per run | Median time |\n";
    out << "|---:|---:|---:|---:|---:|---:|\n";
    auto wallStart = std::chrono::steady_clock::now();
    double gameSeconds = 0.0;
    int levelsWon = 0, played = 0;
    for (int k = 0; k < kLevels; ++k) {
        std::vector<Row> rows;
        Row total;
        std::vector<double> levelTimes;
        for (int r = 0; r < runs; ++r) {
            const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(r);
            const Level level = PlayLevel(k, seed, options_, kCapSeconds);
            gameSeconds += level.seconds;
            ++played;
            // The stage count is known only from the played level, so rows grow as results come
            // in. A run that never got to a stage still counts in that row's divisor, as not
            // cleared.
            if (rows.size() < level.stages.size()) rows.resize(level.stages.size());
            int deaths = 0;
            for (std::size_t i = 0; i < level.stages.size(); ++i) {
                const Stage& st = level.stages[i];
                Row& row = rows[i];
                row.cleared += st.cleared;
                row.clean += st.cleared && st.deaths == 0;
                row.deaths += st.deaths;
                if (st.cleared) row.times.push_back(st.seconds);
                deaths += st.deaths;
            }
            total.cleared += level.won;
            // A clean level needs the win as well as no deaths; a run that hit the cap without
            // losing the raft does not count.
            total.clean += level.won && deaths == 0;
            total.deaths += deaths;
            if (level.won) levelTimes.push_back(level.seconds);
            levelsWon += level.won;
            std::snprintf(line, sizeof line,
                          "balance: level %d, seed %llu: %s after %.0f s of game time, %d deaths", k + 1,
                          static_cast<unsigned long long>(seed), level.won ? "won" : "not won", level.seconds,
                          deaths);
            err << line << '\n';
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            std::snprintf(line, sizeof line, "| %d | %zu | %s | %s | %.1f | %.0f s |\n", k + 1, i + 1,
                          Percent(row.cleared, runs).c_str(), Percent(row.clean, runs).c_str(),
                          static_cast<double>(row.deaths) / runs, Median(row.times));
            out << line;
        }
        std::snprintf(line, sizeof line, "| **%d** | all | **%s** | %s | %.1f | %.0f s |\n", k + 1,
                      Percent(total.cleared, runs).c_str(), Percent(total.clean, runs).c_str(),
                      static_cast<double>(total.deaths) / runs, Median(levelTimes));
        out << line;
        // Makes each finished level visible during a long measurement.
        out.flush();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::snprintf(line, sizeof line, "\n%d of %d levels won.\n", levelsWon, played);
    out << line;
    std::snprintf(line, sizeof line, "speed: %.1f game seconds per wall-clock second (%.1f s of wall time)",
                  wall > 0 ? gameSeconds / wall : 0.0, wall);
    err << line << '\n';
    return 0;
}

}  // namespace app
