// A completed purchase survives the program being killed right after it: the grant is on the
// disk before the run goes on, and the next start reads it back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "fixtures/ProgramRun.h"

namespace {

/// Starts the program with `args`, reads its output until a line holds `until`, then kills it
/// at once (SIGKILL: no chance to save anything more). Returns whether the line came.
bool RunUntilThenKill(const std::vector<std::string>& args, const std::string& until, std::string& seen) {
    int out[2];
    if (::pipe(out) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(SKIFF_BINARY));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(SKIFF_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    bool found = false;
    char buffer[4096];
    for (ssize_t n; !found && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(n));
        found = seen.find(until) != std::string::npos;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(out[0]);
    return found;
}

TEST(PurchaseKill, ACompletedPurchaseKeepsItsGemsWhenTheProgramIsKilledRightAfterIt) {
    const std::string dir = fixtures::FreshDir("purchase-kill");
    std::ofstream(dir + "/settings.xml")
        << "<settings><setting name=\"purchases.result\">completed</setting></settings>\n";
    std::string seen;
    ASSERT_TRUE(RunUntilThenKill({"--headless", "--scene", "Level", "--seed", "5", "--seconds", "100000",
                                  "--data-dir", dir, "--tap", "Canvas/Main Menu/Shop Button", "--tap",
                                  "Canvas/Shop/Gem Packs/Large Pack"},
                                 "purchase granted and saved: kvol_skiffmelee_large_pack_gems", seen))
        << seen;
    EXPECT_EQ(seen.find("summary:"), std::string::npos) << "killed in the middle of the run";

    const fixtures::ProgramRun stored = fixtures::RunProgram("save show --data-dir '" + dir + "'");
    ASSERT_EQ(stored.status, 0) << stored.out;
    EXPECT_NE(stored.out.find("<numberOfGems>1200</numberOfGems>"), std::string::npos) << stored.out;
    EXPECT_NE(stored.out.find("<didMakeFirstPurchase>true</didMakeFirstPurchase>"), std::string::npos);
}

}  // namespace
