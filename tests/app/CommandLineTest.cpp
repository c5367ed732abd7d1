/*
 * Checks the command line at two levels. The first tests call ParseCommandLine on argument lists
 * and look at the options it returns or at the error text it leaves; another reads the help text
 * line by line. The Program tests then run the built program and look at its exit status and
 * captured output.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/ProgramRun.h"

namespace {

// Arguments that must be refused, and a piece of text the error has to contain; the rest of the
// wording is free.
struct BadCase {
    std::vector<std::string> args;
    const char* errorMentions;
};

class CommandLineRejects : public testing::TestWithParam<BadCase> {};

// A refusal gives no options at all and an error on a single line, without even a line break at
// its end.
TEST_P(CommandLineRejects, WithOneLineNamingTheProblem) {
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine(GetParam().args, error).has_value());
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Some rows hold flags that are good on their own but not together, such as --screenshot with
// --headless. Others lack a partner, such as --runs without --balance, and there the message must
// name the partner. The rows with spaces, signs and hex matter because the C number functions skip
// leading spaces, read 0x10 as 16 and turn a negative number into a huge unsigned one.
INSTANTIATE_TEST_SUITE_P(
    BadFlagsAndValues, CommandLineRejects,
    testing::Values(BadCase{{"--bogus"}, "--bogus"}, BadCase{{"--seconds"}, "needs a value"},
                    BadCase{{"--seconds", "-3"}, "-3"}, BadCase{{"--seconds", "ten"}, "ten"},
                    BadCase{{"--frames", "0"}, "from 1"}, BadCase{{"--seed", "1.5"}, "1.5"},
                    BadCase{{"--seed", "-1"}, "-1"}, BadCase{{"--fps", "nan"}, "nan"},
                    BadCase{{"--data-dir", ""}, "folder"}, BadCase{{"--game-data"}, "needs a value"},
                    BadCase{{"--game-data", ""}, "folder"}, BadCase{{"launch"}, "launch"},
                    BadCase{{"--screenshot"}, "needs a value"}, BadCase{{"--screenshot", ""}, "file name"},
                    BadCase{{"--headless", "--screenshot", "shot.png"}, "--headless"},
                    BadCase{{"--autopilot", "--levels", "0"}, "from 1"},
                    BadCase{{"--headless", "--balance", "--runs", "x"}, "\"x\""},
                    BadCase{{"--balance"}, "--headless"}, BadCase{{"--headless", "--runs", "3"}, "--balance"},
                    BadCase{{"--headless", "--campaign"}, "--balance"},
                    BadCase{{"--headless", "--levels", "2"}, "--autopilot"},
                    BadCase{{"--tap"}, "needs a value"}, BadCase{{"--tap", ""}, "scene path"},
                    BadCase{{"--trace-navigation"}, "--headless"},
                    // Numbers are read whole, in plain decimal, in the flag's range.
                    BadCase{{"--frames", " -1"}, "--frames"}, BadCase{{"--seed", " -5"}, "--seed"},
                    BadCase{{"--seed", "+5"}, "--seed"}, BadCase{{"--frames", "5 "}, "--frames"},
                    BadCase{{"--fps", "0x10"}, "--fps"}, BadCase{{"--fps", " 30"}, "--fps"},
                    BadCase{{"--seconds", "1e-300"}, "--seconds"}, BadCase{{"--seconds", "1e300"}, "--seconds"},
                    BadCase{{"--seconds", "inf"}, "--seconds"}, BadCase{{"--physics-step", "1e-12"}, "--physics-step"},
                    BadCase{{"--fps", "100000"}, "--fps"}, BadCase{{"--headless", "--seconds", "0.005"}, "one frame"},
                    BadCase{{"--scene", ""}, "--scene"}));

TEST(CommandLine, ReadsEveryRunFlag) {
    std::string error;
    auto o = app::ParseCommandLine({"--headless", "--seconds", "2.5", "--frames", "90", "--seed", "7",
                                    "--data-dir", "/tmp/x", "--fps", "30", "--physics-step", "0.01",
                                    "--scene", "Level", "--quiet", "--game-data", "/tmp/levels", "--log",
                                    "--tap", "Canvas/A", "--tap", "Canvas/B C"},
                                   error);
    // The assertion stops the test here, as reading through an empty optional below would be
    // undefined.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->frames, 90u);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_DOUBLE_EQ(o->fps, 30.0);
    EXPECT_DOUBLE_EQ(o->physicsStep, 0.01);
    EXPECT_EQ(o->scene, "Level");
    EXPECT_TRUE(o->quiet);
    EXPECT_EQ(o->gameData, "/tmp/levels");
    EXPECT_TRUE(o->log);
    // A repeated --tap adds to the list and does not replace the earlier one, and a path with a
    // space stays one entry.
    EXPECT_EQ(o->taps, (std::vector<std::string>{"Canvas/A", "Canvas/B C"})) << "in order";
}

TEST(CommandLine, HelpGivesEveryOptionALineOfItsOwn) {
    // An option starts its line after two spaces; one named again later in a line follows a
    // single space ("with --autopilot"), so two spaces before a second one mean a line run on.
    std::istringstream help(app::HelpText());
    int options = 0;
    for (std::string line; std::getline(help, line);) {
        if (line.rfind("  --", 0) != 0) continue;
        ++options;
        // The line's own option starts with the two spaces at 0 and 1, so a search from position 2
        // passes over it and finds only a second one.
        EXPECT_EQ(line.find("  --", 2), std::string::npos) << line;
    }
    // Without this check the test would pass on a help text in which no line matched the pattern.
    EXPECT_GT(options, 10);
}

TEST(CommandLine, ReadsTheAutopilotAndBalanceFlags) {
    std::string error;
    auto o = app::ParseCommandLine({"--headless", "--autopilot", "--levels", "3"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->autopilot);
    EXPECT_EQ(o->levels, 3u);
    EXPECT_FALSE(o->balance);
    // The balance is measured by the autopilot, so it needs no separate flag for it.
    auto b = app::ParseCommandLine({"--headless", "--balance", "--runs", "4"}, error);
    ASSERT_TRUE(b) << error;
    EXPECT_TRUE(b->balance);
    // --autopilot was not given; --balance turned it on.
    EXPECT_TRUE(b->autopilot);
    EXPECT_EQ(b->runs, 4u);
}

TEST(CommandLine, ReadsAScreenshotRunForTheWindow) {
    std::string error;
    auto o = app::ParseCommandLine({"--screenshot", "/tmp/shot.png", "--frames", "120"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->screenshot, "/tmp/shot.png");
    EXPECT_EQ(*o->frames, 120u);
}

TEST(CommandLine, KeepsASubcommandWithItsArguments) {
    std::string error;
    auto o = app::ParseCommandLine({"save", "show", "--data-dir", "/tmp/d"}, error);
    ASSERT_TRUE(o) << error;
    // Words without dashes are kept in order as the command, and a flag after them is still read
    // as a flag. Not just any word will do: "launch" is refused in the table above.
    EXPECT_EQ(o->command, (std::vector<std::string>{"save", "show"}));
    EXPECT_EQ(o->dataDir, "/tmp/d");
}

using fixtures::ProgramRun;
using fixtures::RunProgram;

TEST(Program, HelpAndVersionPrintToStandardOutputAndSucceed) {
    ProgramRun help = RunProgram("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--seconds", "--frames", "--seed", "--data-dir", "--help",
                             "--version", "--autopilot", "--levels", "--balance", "--campaign", "--runs",
                             "--trace-navigation"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    ProgramRun version = RunProgram("--version");
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, so anything printed besides the version line fails the test.
    EXPECT_EQ(version.out, std::string("skiffmelee ") + SKIFF_VERSION + "\n");
}

TEST(Program, BadFlagFailsWithoutOutput) {
    ProgramRun run = RunProgram("--seconds nope");
    EXPECT_NE(run.status, 0);
    // A script that reads the program's output gets nothing from a failed call, not a partial run.
    EXPECT_TRUE(run.out.empty());
}

TEST(Program, SameSeedPrintsTheSameRun) {
    const std::string dir = fixtures::FreshDir("cli-run");
    // The demo scene, whose buoys and harbour print events on their own; the game's start-up
    // scene waits for a player in the training.
    const std::string args = "--headless --scene Demo --seconds 10 --seed 1 --data-dir " + dir;
    ProgramRun first = RunProgram(args);
    // Both runs use the same folder, so whatever the first leaves there must not change what the
    // second prints.
    ProgramRun second = RunProgram(args);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
    // More than a summary: the run printed its events.
    EXPECT_GT(std::count(first.out.begin(), first.out.end(), '\n'), 5);
}

}  // namespace
