/*
 * Turns the program's arguments into an Options record, or into a one-line error at the first
 * thing it cannot accept. A single left-to-right pass reads the flags, with small strict number
 * readers checking each value against the range of its flag. Only after that pass are combinations
 * of flags judged, so the order in which flags are typed does not decide whether they fit
 * together. The usage text is a fixed string kept beside the parser and has to be changed by hand
 * along with it.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace app {
namespace {

// Numbers are read whole, in plain decimal: no spaces around them (strtoull would take " -5"
// and wrap it), no sign, no hexadecimal (strtod reads "0x10" as 16), and inside the flag's range.
bool ParseWhole(const std::string& s, std::uint64_t least, std::uint64_t most, std::uint64_t& out) {
    // Conversion runs before the checks, which is fine even for empty text: from_chars then
    // reports an error and v stays 0. A number too big for 64 bits, such as 99999999999999999999,
    // also comes back as an error instead of wrapping.
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end test refuses trailing text: "12x" converts to 12 but stops at the x. Leading zeros
    // pass, so "007" is 7.
    if (s.empty() || s[0] < '0' || s[0] > '9' || ec != std::errc() || end != s.data() + s.size() || v < least ||
        v > most)
        return false;
    // Written only on success; callers pass an uninitialised variable and may read it only after a
    // true result.
    out = v;
    return true;
}

// Both ends of the range are allowed, and out is untouched on failure. Exponents are accepted, so
// "1e-3" reads as 0.001.
bool ParseReal(const std::string& s, double least, double most, double& out) {
    // The first character must be a digit or a point, which shuts out signs, spaces and words such
    // as "inf". The character list below has to allow + and - for exponents, so it could not
    // refuse "-5" by itself.
    if (s.empty() || !((s[0] >= '0' && s[0] <= '9') || s[0] == '.')) return false;
    // strtod, since the browser build's C++ library reads no doubles with from_chars; plain
    // decimal only, as strtod alone would also read "0x10" as 16.
    if (s.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    // strtod sets errno on a range error but does not clear it on success, so a leftover ERANGE
    // from an earlier call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The end test catches text that passes the character list but is no whole number: "1-2" stops
    // after the 1, and a lone "." converts nothing. "1e999" overflows and is refused through
    // ERANGE.
    if (errno == ERANGE || end != s.c_str() + s.size() || !std::isfinite(v) || v < least || v > most) return false;
    out = v;
    return true;
}

// Stream formatting keeps the messages short, with up to six significant digits: 0.001 prints as
// "0.001" and 1e9 as "1e+09", where std::to_string would give six decimals each time.
std::string Number(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

std::string Range(double least, double most) { return Number(least) + " to " + Number(most); }

// The ranges a run can use: a game day of frames and then some, a level's stages at any speed a
// machine can draw, a physics step from a millisecond to a second.
constexpr std::uint64_t kMostFrames = 1'000'000'000'000ull;
// Shared by --levels and --runs.
constexpr std::uint64_t kMostLevels = 100'000;
// The longest run at the highest frame rate is 1e9 * 1000 = 1e12 frames, the same as kMostFrames,
// so turning seconds into a frame count stays well inside 64 bits.
constexpr double kLeastSeconds = 0.001, kMostSeconds = 1e9;
// A least rate of 1 matters to the headless runner, which divides by the rate and also rounds it
// to a whole number to use as a modulus; neither can be zero.
constexpr double kLeastFps = 1.0, kMostFps = 1000.0;
constexpr double kLeastStep = 0.001, kMostStep = 1.0;

}  // namespace

// The defaults quoted here (60 frames per second, 0.02 s, 5 runs) repeat the initial values in
// Options, so both places must change together.
std::string HelpText() {
    return "Usage: skiffmelee [options]\n"
           "       skiffmelee save show|export FILE|import FILE|reset [--data-dir DIR]\n"
           "\n"
           "Steer a raft across open water, snap floating pieces onto it, pick up crew and\n"
           "beat the rafts that roam the same sea.\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window, as fast as the machine allows\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random source; the clock is simulated, so the run repeats\n"
           "  --data-dir DIR      where progress and settings are kept, with the log of the last run\n"
           "                      (default: $XDG_DATA_HOME/skiffmelee or ~/.local/share/skiffmelee)\n"
           "  --game-data DIR     read the levels, maps and tuning from DIR instead of the data\n"
           "                      beside the program (try a changed level without a rebuild)\n"
           "  --log               print the log on standard error too, each line after \"log: \"\n"
           "  --scene NAME        start in the scene NAME instead of the start-up scene\n"
           "  --tap PATH          press the button at the scene path PATH (\"Canvas/Shop/...\") once\n"
           "                      it shows; give it again for more, pressed in order\n"
           "  --fps N             frames per second of a headless or screenshot run (default 60)\n"
           "  --physics-step S    seconds per physics step (default 0.02)\n"
           "  --screenshot FILE   draw --frames N frames (default 60) at the --fps step, write the\n"
           "                      last one into FILE (PNG, or PPM for a .ppm name), then exit\n"
           "  --quiet             print only the summary\n"
           "  --autopilot         the program plays by itself, with the stick and buttons a person uses\n"
           "  --levels N          with --autopilot: stop after N won levels (default 1)\n"
           "  --balance           with --headless: play every level with the autopilot from a record\n"
           "                      that points at it, --runs N seeds each (default 5, seeds from\n"
           "                      --seed or 1), and print win rate, deaths and game time per stage\n"
           "  --campaign          with --balance: from a fresh record through all 16 levels, with what\n"
           "                      the player earns and spends on the way, one row per level\n"
           "  --runs N            seeds per level for --balance\n"
           "  --trace-navigation  with --headless: once a game second, print where every navigation\n"
           "                      agent is (to compare builds)\n"
           "  --help              show this help and exit\n"
           "  --version           print the version and exit\n"
           "\n"
           "In the window:\n"
           "  mouse, touch        press buttons; drag in the stick's area to steer\n"
           "  WASD, arrow keys    steer too\n"
           "  Esc                 pause and resume\n"
           "  F11                 full screen\n"
           "  M                   sound on and off (kept)\n"
           "  H                   haptic shake and glow on and off (kept)\n"
           "  F12                 save a picture of the screen in the data folder's screenshots\n"
           "\n"
           "Save commands:\n"
           "  save show           print the stored progress (created fresh when there is none)\n"
           "  save export FILE    write the stored progress into FILE\n"
           "  save import FILE    read FILE as the game reads its progress and store it\n"
           "  save reset          start from fresh progress\n";
}

// Expects the arguments without the program name, since reading starts at index 0 and a first
// plain word other than "save" is refused. When a single-value flag is repeated, the last one
// wins.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Options::runs starts at 5 and is not optional, so an explicit "--runs 5" could not be told
    // from the default without this.
    bool runsGiven = false;
    // Takes the next argument as the value and moves the caller's index past it, so the loop does
    // not read it again as a flag. The argument is taken as it stands, even if it begins with a
    // dash.
    auto needValue = [&](std::size_t& i, const std::string& flag, std::string& value) {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value (see --help)";
            return false;
        }
        value = args[++i];
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--trace-navigation") {
            o.traceNavigation = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--balance") {
            o.balance = true;
        } else if (a == "--campaign") {
            o.campaign = true;
        } else if (a == "--levels" || a == "--runs") {
            std::uint64_t n;
            if (!needValue(i, a, v)) return std::nullopt;
            if (!ParseWhole(v, 1, kMostLevels, n)) {
                error = a + " wants a whole number from 1 to " + std::to_string(kMostLevels) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            if (a == "--levels")
                o.levels = n;
            else
                o.runs = n;
            runsGiven = a == "--runs" || runsGiven;
        } else if (a == "--seconds") {
            double s;
            if (!needValue(i, a, v)) return std::nullopt;
            if (!ParseReal(v, kLeastSeconds, kMostSeconds, s)) {
                error = "--seconds wants a number of seconds from " + Range(kLeastSeconds, kMostSeconds) +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--frames" || a == "--seed") {
            std::uint64_t n;
            if (!needValue(i, a, v)) return std::nullopt;
            const bool frames = a == "--frames";
            // A seed may be any 64-bit number including 0, but frames start at 1 because the
            // headless runner treats a frame count of 0 as no limit.
            const std::uint64_t most = frames ? kMostFrames : std::numeric_limits<std::uint64_t>::max();
            if (!ParseWhole(v, frames ? 1 : 0, most, n)) {
                error = a + " wants a whole number from " + (frames ? "1" : "0") + " to " + std::to_string(most) +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            (a == "--frames" ? o.frames : o.seed) = n;
        } else if (a == "--fps" || a == "--physics-step") {
            double s;
            if (!needValue(i, a, v)) return std::nullopt;
            const bool fps = a == "--fps";
            const double least = fps ? kLeastFps : kLeastStep, most = fps ? kMostFps : kMostStep;
            if (!ParseReal(v, least, most, s)) {
                error = a + " wants a number from " + Range(least, most) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            (a == "--fps" ? o.fps : o.physicsStep) = s;
        } else if (a == "--data-dir") {
            if (!needValue(i, a, v)) return std::nullopt;
            // An empty path in Options means the per-user folder, so an empty value, say from an
            // unset shell variable, would quietly select that folder instead of failing.
            if (v.empty()) {
                error = "--data-dir wants a folder";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--game-data") {
            if (!needValue(i, a, v)) return std::nullopt;
            if (v.empty()) {
                error = "--game-data wants a folder";
                return std::nullopt;
            }
            o.gameData = v;
        } else if (a == "--screenshot") {
            if (!needValue(i, a, v)) return std::nullopt;
            if (v.empty()) {
                error = "--screenshot wants a file name";
                return std::nullopt;
            }
            o.screenshot = v;
        } else if (a == "--scene") {
            if (!needValue(i, a, v)) return std::nullopt;
            // An empty scene name stands for the start-up scene, so it cannot be accepted as a
            // choice.
            if (v.empty()) {
                error = "--scene wants the name of a scene";
                return std::nullopt;
            }
            o.scene = v;
        } else if (a == "--tap") {
            if (!needValue(i, a, v)) return std::nullopt;
            if (v.empty()) {
                error = "--tap wants the scene path of a button";
                return std::nullopt;
            }
            // Adds to the list where other flags overwrite, keeping the order in which the buttons
            // are to be pressed.
            o.taps.push_back(v);
        } else if (!a.empty() && a[0] == '-') {
            // Applies after a command word too, so a file name given to "save export" cannot begin
            // with a dash.
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        } else if (o.command.empty() && a != "save") {
            // Only the first plain word is checked here; later ones are collected unchecked. Flags
            // may stand between them: "save export --data-dir D F" yields the command save,
            // export, F.
            error = "unknown command \"" + a + "\" (see --help)";
            return std::nullopt;
        } else {
            o.command.push_back(a);
        }
    }
    if (o.balance && !o.headless) {
        error = "--balance plays hundreds of levels without a window; add --headless";
        return std::nullopt;
    }
    if (o.campaign && !o.balance) {
        error = "--campaign is a way of measuring the balance; add --balance";
        return std::nullopt;
    }
    // Has to come before the --levels check below, which would otherwise refuse --balance with
    // --levels for lack of --autopilot.
    if (o.balance) o.autopilot = true;  // the balance is the autopilot's
    if (runsGiven && !o.balance) {
        error = "--runs goes with --balance";
        return std::nullopt;
    }
    if (o.levels && !o.autopilot) {
        error = "--levels counts the autopilot's wins; add --autopilot";
        return std::nullopt;
    }
    if (o.traceNavigation && !o.headless) {
        error = "--trace-navigation prints from a headless run; add --headless";
        return std::nullopt;
    }
    // The headless runner rounds seconds * fps to the nearest frame and reads 0 as no limit. At 60
    // fps, 0.008 s is 0.48 frames and would round to 0, giving a long run instead of a tiny one;
    // 0.01 s is 0.6 and gives one frame.
    if (o.seconds && *o.seconds * o.fps < 0.5) {
        error = "--seconds " + Number(*o.seconds) + " is less than one frame at --fps " + Number(o.fps);
        return std::nullopt;
    }
    if (o.headless && !o.screenshot.empty()) {
        error =
            "--screenshot draws in a window; drop --headless (SDL_VIDEODRIVER=offscreen needs no display)";
        return std::nullopt;
    }
    // On success error keeps whatever the caller had in it, so the returned optional, not the
    // string, tells whether parsing worked.
    return o;
}

}  // namespace app
