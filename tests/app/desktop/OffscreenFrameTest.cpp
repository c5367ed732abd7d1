// Real frames of the window, drawn by Mesa's software renderer with SDL_VIDEODRIVER=offscreen:
// what must be where, read by regions and colours, so a change of shading does not break them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "fixtures/ProgramRun.h"

namespace {

using fixtures::ProgramRun;
using fixtures::Stderr;

ProgramRun RunProgram(const std::string& args) {
    return fixtures::RunProgram(args, Stderr::Capture);
}

std::string FreshDir(const std::string& name) {
    return fixtures::FreshDir("frames-" + name);
}

struct Rgb {
    int r, g, b;
};

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

struct Box {
    int x0, y0, x1, y1;  // pixels, top-left origin, end exclusive
};

// Kinds of colour the game's picture is made of.
bool Water(Rgb c) {
    return c.b > c.r + 40 && c.b >= c.g && c.b > 90;
}
bool DimWater(Rgb c) {
    return c.b > c.r + 15 && c.b >= c.g && c.b <= 110;
}
bool Wood(Rgb c) {
    return c.r > c.b + 25 && c.r > 80;
}
bool Pale(Rgb c) {
    return c.r > 140 && c.g > 140 && c.b > 140;
}
bool White(Rgb c) {
    return c.r > 215 && c.g > 215 && c.b > 215;
}
bool Yellow(Rgb c) {
    return c.r > 190 && c.g > 160 && c.b < 130;
}
bool Green(Rgb c) {
    return c.g > 170 && c.r < 150 && c.b < 150;
}
bool Red(Rgb c) {
    return c.r > 170 && c.g < 90 && c.b < 90;
}
// Lighter than the dark card of a dialog: a text or picture shows there.
bool Lit(Rgb c) {
    return c.r > 45 || c.g > 70;
}
// The test store's mark on its sheet.
bool Orange(Rgb c) {
    return c.r > 190 && c.g > 80 && c.g < 150 && c.b < 80;
}
// The main menu's blue buttons.
bool Sky(Rgb c) {
    return c.b > 220 && c.g > 150 && c.r < 150;
}
// The advert screen's backdrop, darker than any dimmed sea.
bool Dark(Rgb c) {
    return c.r < 30 && c.g < 30 && c.b < 40;
}
// A crew shot's tracer: brighter and yellower than any plank of a deck.
bool Tracer(Rgb c) {
    return c.r > 220 && c.g > 210 && c.b < 170 && c.r - c.b > 70;
}

// The open sea darkened by a shadow: as blue, but dimmer than any lit water.
bool ShadowedSea(Rgb c) {
    return c.b > c.r + 60 && c.b > 90 && c.b < 128;
}
// An island's beach, its grassy top, and the clear shallow water round it.
bool Sand(Rgb c) {
    return c.r > 180 && c.g > 165 && c.b < 200 && c.r - c.b > 50;
}
bool Grass(Rgb c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}
bool Shallow(Rgb c) {
    return c.g > 140 && c.b >= c.g && c.r < 110;
}

// A number of health lost by the player's raft: a warm red, unlike the box's pure red.
bool Loss(Rgb c) {
    return c.r > 200 && c.g > 60 && c.g < 130 && c.b < 110;
}

// The player's crew in their team's blue: brighter and bluer than any water.
bool CrewBlue(Rgb c) {
    return c.b > 170 && c.b > c.r + 120 && c.g > 90;
}

double Share(const Frame& f, Box box, bool (*kind)(Rgb)) {
    int hits = 0, all = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x, ++all)
            if (kind(f.At(x, y))) ++hits;
    return all ? static_cast<double>(hits) / all : 0.0;
}

// How many pixels across (rows: down) a kind reaches within a box: from the first column
// (row) holding at least `least` of its pixels to the last.
int Reach(const Frame& f, Box box, bool (*kind)(Rgb), bool rows, int least = 2) {
    int first = -1, last = -1;
    const int lines = rows ? box.y1 - box.y0 : box.x1 - box.x0;
    for (int i = 0; i < lines; ++i) {
        int hits = 0;
        const int across = rows ? box.x1 - box.x0 : box.y1 - box.y0;
        for (int j = 0; j < across; ++j) {
            const int x = rows ? box.x0 + j : box.x0 + i, y = rows ? box.y0 + i : box.y0 + j;
            if (kind(f.At(x, y))) ++hits;
        }
        if (hits < least) continue;
        if (first < 0) first = i;
        last = i;
    }
    return first < 0 ? 0 : last - first + 1;
}

// The seeded game in the window (the autopilot playing, unless `how` says otherwise), its frame
// `frames` read back from the PNG it wrote. A machine where the offscreen window cannot open
// fails here, with the program's own words.
Frame Shot(const std::string& name, int frames, std::string* out = nullptr, const std::string& how = "--autopilot",
           const std::string& record = "") {
    const std::string dir = FreshDir(name);
    const std::string file = dir + "/frame.png";
    if (!record.empty()) {
        std::ofstream(dir + "/record.xml") << "<SaveState>" << record << "</SaveState>\n";
        const ProgramRun imported = RunProgram("save import " + dir + "/record.xml --data-dir " + dir);
        EXPECT_EQ(imported.status, 0) << imported.out;
    }
    const ProgramRun run = RunProgram(how + " --seed 1 --frames " + std::to_string(frames) +
                                      " --screenshot " + file + " --data-dir " + dir);
    if (out) *out = run.out;
    Frame f;
    if (run.status != 0) {
        ADD_FAILURE() << "the window could not draw off screen (status " << run.status
                      << "); a machine without a display needs Mesa's software GL: "
                         "bash scripts/install-deps.sh --display\n"
                      << run.out;
        return f;
    }
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &f.width, &f.height, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "no picture in " << file << ": " << stbi_failure_reason();
        return f;
    }
    f.rgb.assign(data, data + static_cast<std::size_t>(f.width) * f.height * 3);
    stbi_image_free(data);
    return f;
}

// The lines a seeded run prints for what happens in the game, without the front end's own.
std::string EventLines(const std::string& out) {
    std::istringstream in(out);
    std::string line, lines;
    while (std::getline(in, line))
        if (line.rfind("[", 0) == 0 || line.rfind("summary:", 0) == 0) lines += line + "\n";
    return lines;
}

// What one region of a frame must hold: at least or at most a share of its pixels of a kind.
struct Look {
    Box box;
    bool (*kind)(Rgb);
    double share;
    bool atLeast;
    const char* what;
};
Look AtLeast(Box box, bool (*kind)(Rgb), double share, const char* what) {
    return {box, kind, share, true, what};
}
Look AtMost(Box box, bool (*kind)(Rgb), double share, const char* what) {
    return {box, kind, share, false, what};
}

void ExpectLooks(const Frame& f, const std::vector<Look>& looks) {
    ASSERT_EQ(f.width, 540);
    ASSERT_EQ(f.height, 960);
    for (const Look& look : looks) {
        const double share = Share(f, look.box, look.kind);
        if (look.atLeast)
            EXPECT_GT(share, look.share) << look.what;
        else
            EXPECT_LT(share, look.share) << look.what;
    }
}

class OffscreenFrames : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

// The seeded autopilot's game at a frame where something is on screen, and what must be where.
// A player one level in with four kinds, some cards and coins, the free chest due.
constexpr const char* kMetaRecord =
    "<numOfCompLevels>1</numOfCompLevels><numberOfGreenCards>7</numberOfGreenCards>"
    "<numberOfFanCards>3</numberOfFanCards><numberOfMagnetCards>12</numberOfMagnetCards>"
    "<numberOfBlueCards>1</numberOfBlueCards><greenLevel>1</greenLevel><magnetLevel>2</magnetLevel>"
    "<numberOfCoins>260</numberOfCoins><numberOfGems>4</numberOfGems><numberOfCardsUnlocked>4</numberOfCardsUnlocked>"
    "<lastFreeChest>2025-06-01T10:00:00+00:00</lastFreeChest><didFinishTraining>true</didFinishTraining>"
    "<didFinishGreenWeaponTutorial>true</didFinishGreenWeaponTutorial>";

struct FrameCase {
    const char* name;
    int frame;
    const char* when;
    std::vector<Look> looks;
    const char* how = "--autopilot";  // who plays, and what they tap
    const char* record = "";          // the stored progress to start from, as its elements
};

class OffscreenFrameCases : public OffscreenFrames, public testing::WithParamInterface<FrameCase> {};

TEST_P(OffscreenFrameCases, ShowWhatMustBeWhere) {
    SCOPED_TRACE(GetParam().when);
    ExpectLooks(Shot(GetParam().name, GetParam().frame, nullptr, GetParam().how, GetParam().record), GetParam().looks);
}

INSTANTIATE_TEST_SUITE_P(
    Game, OffscreenFrameCases,
    testing::Values(
        FrameCase{"level",
                  968,
                  "the first frame of a level: the training is behind, the starter offer turned down",
                  {AtLeast({380, 380, 520, 540}, Water, 0.9, "open sea right of the raft"),
                   AtLeast({20, 850, 520, 950}, Water, 0.9, "open sea below the stick"),
                   AtLeast({215, 460, 325, 540}, Wood, 0.6, "the raft's deck in the middle"),
                   AtMost({215, 200, 325, 260}, Wood, 0.01, "nothing but sea above it"),
                   // The sun stands high on the far left: the deck's shadow falls on the water to its right.
                   AtLeast({350, 470, 372, 540}, ShadowedSea, 0.5, "the raft's shadow on the water"),
                   AtMost({400, 400, 520, 560}, ShadowedSea, 0.02, "and none out at sea"),
                   AtLeast({322, 740, 340, 776}, Pale, 0.3, "the stick's ring"),
                   AtMost({250, 740, 290, 776}, Pale, 0.05, "the ring is open in the middle"),
                   AtLeast({215, 25, 325, 55}, White, 0.08, "the level's name at the top"),
                   AtMost({215, 200, 325, 230}, White, 0.01, "and no text below it")}},
        FrameCase{"island",
                  9000,
                  "the second stage: the raft sails past the corner of a long island",
                  {AtLeast({380, 200, 530, 420}, Grass, 0.8, "the island's green top"),
                   AtLeast({380, 428, 530, 448}, Sand, 0.6, "its beach along the near side"),
                   AtLeast({348, 200, 372, 420}, Sand, 0.4, "and along the side facing the raft"),
                   AtLeast({230, 200, 320, 420}, Shallow, 0.8, "clear shallow water off the beach"),
                   AtMost({20, 850, 180, 950}, Shallow, 0.05, "deepening out at sea"),
                   AtMost({20, 200, 300, 420}, Grass, 0.01, "no land in the water")}},
        // The hint runs across the screen's width at the height of the offer's title.
        FrameCase{"offer",
                  808,
                  "the level has just loaded and the starter offer is up over the start panel",
                  {AtLeast({130, 362, 410, 398}, Yellow, 0.08, "\"STARTER OFFER\""),
                   AtMost({440, 362, 500, 380}, Lit, 0.01, "no hint text right of the title"),
                   AtMost({50, 362, 125, 380}, Lit, 0.01, "no hint text left of the title")}},
        FrameCase{"stage-clear",
                  3371,
                  "the first stage's boss is sunk and the clear panel waits for Next",
                  {AtLeast({130, 180, 410, 222}, Yellow, 0.08, "\"STAGE CLEAR\""),
                   AtLeast({205, 296, 335, 324}, Yellow, 0.04, "the score under the level's name"),
                   AtMost({130, 330, 410, 345}, Yellow, 0.01, "nothing drawn between score and trophies"),
                   AtLeast({165, 753, 375, 807}, Green, 0.6, "its Next button"),
                   AtLeast({20, 850, 520, 950}, DimWater, 0.9, "the sea dimmed under the panel"),
                   AtMost({20, 850, 520, 950}, Water, 0.05, "no undimmed sea")}},
        FrameCase{"store-sheet",
                  40,
                  "a person in the shop has tapped the large gem pack, and the store asks them",
                  {AtLeast({40, 586, 500, 617}, Orange, 0.6, "the sheet is marked as the test store"),
                   AtLeast({20, 636, 520, 652}, White, 0.95, "the sheet's light face"),
                   AtLeast({300, 856, 490, 910}, Green, 0.6, "its BUY button on the right"),
                   AtMost({50, 856, 240, 910}, Green, 0.01, "CANCEL on the left is not BUY"),
                   AtLeast({20, 250, 520, 300}, DimWater, 0.5, "the shop dimmed over the sheet's top")},
                  "--scene Level --tap 'Canvas/Main Menu/Shop Button' --tap 'Canvas/Shop/Gem Packs/Large Pack'"},
        FrameCase{"advert",
                  120,
                  "the free chest's advert plays two seconds into its five",
                  {AtLeast({20, 700, 520, 950}, Dark, 0.95, "the advert covers the game"),
                   AtLeast({20, 150, 400, 300}, Dark, 0.95, "all of it"),
                   AtLeast({236, 421, 304, 434}, Yellow, 0.5, "the countdown's ring"),
                   AtLeast({150, 318, 390, 352}, White, 0.05, "its \"TEST ADVERT\" title"),
                   AtLeast({466, 40, 510, 64}, Pale, 0.1, "the close control at the top right")},
                  "--scene Level --tap 'Canvas/Main Menu/Free Chest Button'"},
        // The autopilot's raft meets the enemy at frame 564; it reads the screen for half a second.
        FrameCase{"held",
                  585,
                  "the green turret's tutorial holds the fight on screen 4 until its control is pressed",
                  {AtLeast({45, 580, 495, 712}, White, 0.05, "the screen's message"),
                   AtMost({45, 820, 495, 850}, White, 0.01, "and nothing written below its control"),
                   AtLeast({170, 740, 370, 800}, Green, 0.6, "its OK control"),
                   AtLeast({150, 300, 390, 540}, Wood, 0.2, "both rafts' decks alongside each other"),
                   AtMost({20, 850, 520, 950}, Wood, 0.01, "nothing but sea below")},
                  "--autopilot --scene 'Training 1'"},
        FrameCase{"shop",
                  20,
                  "the shop tutorial begins with its chest granted and the hint box over OPEN",
                  {AtLeast({175, 395, 365, 525}, Wood, 0.8, "the closed chest"),
                   AtLeast({170, 600, 370, 660}, Green, 0.8, "its OPEN control"),
                   AtLeast({145, 583, 215, 595}, Yellow, 0.3, "the hint box's corner round the control"),
                   AtMost({145, 250, 395, 380}, Yellow, 0.01, "and no box anywhere above"),
                   AtLeast({45, 800, 495, 826}, White, 0.02, "the line saying what to press")},
                  "--autopilot --scene 'Shop Tutorial'"},
        FrameCase{"main-menu",
                  60,
                  "a level's main menu, the starter offer turned down",
                  {AtLeast({170, 400, 370, 450}, Green, 0.6, "PLAY"),
                   AtLeast({50, 505, 240, 545}, Sky, 0.6, "CARDS"),
                   AtLeast({300, 505, 490, 545}, Sky, 0.6, "SHOP"),
                   AtLeast({50, 580, 240, 620}, Sky, 0.6, "WEAPONS"),
                   AtLeast({300, 680, 490, 720}, Yellow, 0.6, "the special offer's button"),
                   AtLeast({305, 770, 485, 780}, Yellow, 0.6, "and its full bar under its countdown"),
                   AtLeast({95, 650, 195, 664}, Yellow, 0.1, "FREE CHEST over its button")},
                  "--scene Level --tap 'Canvas/Starter Offer/Close Button'",
                  kMetaRecord},
        FrameCase{"upgrade-panel",
                  60,
                  "the card screen's green turret panel: 7 of 10 cards, 200 coins with 260 held",
                  {AtLeast({165, 362, 375, 388}, Green, 0.05, "its name"),
                   AtLeast({115, 450, 320, 470}, Green, 0.6, "the cards bar seven tenths full"),
                   AtMost({340, 450, 425, 470}, Green, 0.01, "and empty beyond"),
                   AtLeast({195, 585, 225, 615}, Yellow, 0.3, "the price's coin"),
                   AtMost({160, 640, 380, 690}, Green, 0.05, "the upgrade is off, three cards short"),
                   AtLeast({160, 715, 380, 765}, Lit, 0.6, "CLOSE")},
                  "--scene Level --tap 'Canvas/Starter Offer/Close Button' --tap 'Canvas/Main Menu/Cards Button' "
                  "--tap 'Canvas/Card Screen/Card 1'",
                  kMetaRecord},
        FrameCase{"chest-reveal",
                  346,
                  "the free chest's first card has just come in, its coins above it",
                  {AtLeast({197, 310, 343, 328}, Yellow, 0.08, "the card's kind"),
                   AtLeast({250, 482, 290, 508}, Yellow, 0.15, "the cards it brings"),
                   AtLeast({180, 567, 340, 588}, Green, 0.6, "the kind's cards bar"),
                   AtLeast({183, 162, 222, 198}, Yellow, 0.5, "the coin card"),
                   AtMost({20, 700, 520, 950}, Green, 0.001, "no second card below it")},
                  "--scene Level --tap 'Canvas/Starter Offer/Close Button' --tap 'Canvas/Main Menu/Free Chest Button' "
                  "--tap 'Canvas/Standard Chest/Holder/Open Button'",
                  kMetaRecord},
        FrameCase{"chest-summary",
                  600,
                  "the free chest's summary: both cards side by side, the coins, CLOSE",
                  {AtLeast({140, 428, 240, 448}, Yellow, 0.02, "the first card's count"),
                   AtLeast({300, 428, 400, 448}, Yellow, 0.02, "the second's"),
                   AtLeast({132, 484, 238, 497}, Green, 0.5, "the first card's bar"),
                   AtLeast({290, 484, 408, 497}, Green, 0.5, "the second's"),
                   AtLeast({183, 587, 222, 623}, Yellow, 0.5, "the coins"),
                   AtLeast({160, 720, 380, 780}, Green, 0.6, "CLOSE")},
                  "--scene Level --tap 'Canvas/Starter Offer/Close Button' --tap 'Canvas/Main Menu/Free Chest Button' "
                  "--tap 'Canvas/Standard Chest/Holder/Open Button' "
                  "--tap 'Canvas/Standard Chest/Holder/Card Holder/Next Button' "
                  "--tap 'Canvas/Standard Chest/Holder/Card Holder/Next Button'",
                  kMetaRecord},
        FrameCase{"result",
                  749,
                  "the training's boss is beaten and its result panel is up",
                  {AtLeast({55, 342, 485, 398}, Yellow, 0.05, "the panel's message"),
                   AtLeast({165, 512, 375, 568}, Green, 0.6, "its Continue button"),
                   AtLeast({20, 850, 520, 950}, DimWater, 0.9, "the sea dimmed under the panel"),
                   AtMost({20, 850, 520, 950}, Water, 0.05, "no undimmed sea")}}),
    [](const testing::TestParamInfo<FrameCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

TEST_F(OffscreenFrames, TheStartViewIsCloseEnoughToSeeTheRaftAndItsCrew) {
    // Frame 968, the level's first: one cell with one crew member, in the middle of the picture.
    const Frame f = Shot("start-view", 968);
    ASSERT_EQ(f.width, 540);
    const Box raft{100, 400, 440, 600};
    const int deck = Reach(f, raft, Wood, false, 20);
    EXPECT_GT(deck, 540 / 5) << "the deck spans about a quarter of the picture's width";
    EXPECT_LT(deck, 540 / 3) << "and the raft still has water round it";
    EXPECT_GE(Reach(f, raft, CrewBlue, true, 1), 12) << "the crew member stands at least 12 pixels tall";
}

TEST_F(OffscreenFrames, AFightShowsBothRaftsTheirShotsAndTheWindowPrintsTheHeadlessRunsEvents) {
    // Frame 1566: the first fight of the level, seen close: both crews fire across the gap, and
    // the first tick has just struck both rafts.
    std::string out;
    ExpectLooks(Shot("fight", 1566, &out),
                {AtLeast({188, 455, 255, 515}, Wood, 0.7, "the enemy's raft, one cell"),
                 AtLeast({282, 380, 345, 435}, Wood, 0.7, "the player's raft: its far cell"),
                 AtLeast({282, 440, 345, 492}, Pale, 0.5, "and its near cell, flashing where it is struck"),
                 AtLeast({188, 475, 250, 515}, Pale, 0.2, "the enemy's deck flashing too"),
                 AtLeast({262, 400, 300, 435}, Loss, 0.05, "the player's loss floating up from its raft"),
                 AtMost({20, 600, 520, 950}, Loss, 0.001, "and no numbers out at sea"),
                 AtLeast({200, 440, 250, 495}, Tracer, 0.08, "the enemy crew's shot flashing"),
                 AtLeast({270, 360, 325, 420}, Tracer, 0.08, "and the player's"),
                 AtMost({20, 600, 520, 950}, Tracer, 0.001, "and none out at sea"),
                 // The box: red corner brackets round the enemy's cell, open in the middle.
                 AtLeast({162, 427, 192, 450}, Red, 0.2, "the box's top left corner"),
                 AtLeast({248, 427, 276, 450}, Red, 0.2, "the box's top right corner"),
                 AtLeast({162, 488, 192, 510}, Red, 0.2, "the box's bottom left corner"),
                 AtMost({195, 455, 245, 485}, Red, 0.01, "the framed deck shows through"),
                 AtLeast({177, 403, 262, 418}, White, 0.03, "the enemy's name over it"),
                 AtLeast({20, 850, 520, 950}, Water, 0.9, "open sea below the stick")});

    // The same seed without a window: the same game, line for line.
    const ProgramRun headless =
        RunProgram("--headless --autopilot --seed 1 --frames 1566 --data-dir " + FreshDir("fight-headless"));
    ASSERT_EQ(headless.status, 0) << headless.out;
    EXPECT_NE(out.find("stage started: level 1, stage 1/3"), std::string::npos) << out;
    EXPECT_EQ(EventLines(out), EventLines(headless.out));
}

}  // namespace
