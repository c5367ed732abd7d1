/*
 * Builds the menu side of the game as a tree of UI objects under one canvas: main menu, settings,
 * collections, shop, card screen with its upgrade panels, and chest screens. `MetaScreens::Build`
 * makes them in that order, and later ones lie over earlier ones. Nothing plays out here: buttons
 * get listeners that call controller operations by name, and `UiSwitch` listeners that hide one
 * screen and show another. Pointers that outside code needs are gathered in the returned
 * `MetaScreens` and in the `UIController`.
 */
#include "scenes/MetaScreens.h"

#include <string>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "assembly/ObjectsController.h"
#include "meta/Card.h"
#include "meta/CardsController.h"
#include "meta/ChestController.h"
#include "meta/ChestFreeButton.h"
#include "meta/ChestPurchase.h"
#include "meta/CoinCard.h"
#include "meta/OfferButton.h"
#include "meta/RaftObject.h"
#include "meta/RaftWeapon.h"
#include "meta/WeaponsController.h"
#include "meta/UIController.h"
#include "meta/UpgradeCard.h"
#include "meta/UpgradeKinds.h"
#include "monetization/IAPManager.h"
#include "scenes/AnimatorTrigger.h"
#include "scenes/CardMotion.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneScreen.h"
#include "scenes/CoveredBy.h"
#include "scenes/OptionToggle.h"
#include "scenes/UiSwitch.h"

namespace scenes {
namespace {

constexpr engine::Color kWhite = engine::Color::white();
// The player's switches in the preference store, as the front end reads them.
constexpr const char* kMuteKey = "desktop.mute";
// The two keys store opposite senses: here "1" means haptics are on, while "1" under the mute key
// means the sound is off.
constexpr const char* kHapticsKey = "desktop.haptics";
// Shared tints: gold for titles, coins and the free chest and offer, `kGo` for controls that move
// the player on, `kSea` for menu entries and switches, `kDim` for secondary controls and labels.
constexpr engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kGo{0.45f, 0.85f, 0.4f, 1.0f};
constexpr engine::Color kSea{0.45f, 0.7f, 1.0f, 1.0f};
constexpr engine::Color kDim{0.55f, 0.6f, 0.66f, 1.0f};
constexpr engine::Color kCardBack{0.08f, 0.16f, 0.26f, 1.0f};
constexpr engine::Color kDark{0.12f, 0.22f, 0.36f, 1.0f};

// What each kind's card shows: a shape of the front end's sprites (see the card's sprites) and
// the kind's colour on the card screen.
struct KindLook {
    const char* sprite;
    engine::Color color;
};
// Indexed by the numeric value of `UpgradeKinds::Kind`, so the rows must stay in that order:
// green, fan, magnet, blue, tower, tent, red. The operation names, card places and panel fields in
// `Build` follow the same order; a kind added or moved in one place must be changed in them all.
constexpr KindLook kLooks[UpgradeKinds::kCount] = {
    {"Green Bolt", {0.4f, 0.85f, 0.4f, 1.0f}},  {"Fan Chevron", {0.85f, 0.9f, 0.95f, 1.0f}},
    {"Magnet Ring", {0.8f, 0.45f, 0.9f, 1.0f}}, {"Blue Bolt", {0.4f, 0.6f, 1.0f, 1.0f}},
    {"Tower Shield", {0.85f, 0.7f, 0.5f, 1.0f}}, {"Tent Heart", {1.0f, 0.75f, 0.35f, 1.0f}},
    {"Red Bolt", {1.0f, 0.4f, 0.35f, 1.0f}}};

// Object names count from one: `Numbered("Slot ", 0)` gives "Slot 1".
std::string Numbered(const char* prefix, std::size_t i) {
    std::string s = prefix;
    s += std::to_string(i + 1);
    return s;
}

// A screen over the play: a dark panel with its title, hidden until a control opens it.
engine::GameObject& Screen(SceneKit& kit, engine::GameObject& canvas, const char* name, const char* title,
                           float shade = 0.94f) {
    engine::GameObject& panel = SceneScreen::Panel(kit, canvas, name, false, shade);
    kit.Text(panel, "Title", {0.5f, 0.5f}, {0.0f, 820.0f}, {1000.0f, 130.0f}, title, 84, kGold);
    return panel;
}

// A screen of the menu takes the menu's place, and its back control brings the menu back.
void OpensFromMenu(SceneKit& kit, engine::Button& button, engine::GameObject& menu, engine::GameObject& screen) {
    // The two switches mirror each other: one hides the menu and shows the screen, the other
    // undoes it. The back button is a child of the screen, so it comes and goes with it and needs
    // no switching of its own.
    UiSwitch::OnClick(button, {&menu}, {&screen});
    engine::Button& back =
        kit.Button(screen, "Back Button", {0.5f, 0.0f}, {0.0f, 130.0f}, {420.0f, 130.0f}, "BACK", kGo);
    UiSwitch::OnClick(back, {&screen}, {&menu});
}

// The cards-held bar with its "held/required" text over it.
void CardsBar(SceneKit& kit, engine::GameObject& parent, glm::vec2 at, glm::vec2 size, int fontSize,
              engine::Image*& bar, engine::Text*& text) {
    // The text is a child of the bar, so it moves and hides with it. Both pointers are handed back
    // through the reference parameters, which lets a caller pass its component's fields directly.
    bar = &kit.Bar(parent, "Cards Bar", {0.5f, 0.5f}, at, size, kGo);
    text = &kit.Text(bar->gameObject(), "Cards Text", {0.5f, 0.5f}, {0.0f, 0.0f}, size, "0/0", fontSize);
}

// The two markers of whether the cards held reach the next step: an arrow up, or a dim one.
void Markers(SceneKit& kit, engine::GameObject& parent, glm::vec2 at, float size, engine::GameObject*& sufficient,
             engine::GameObject*& insufficient) {
    // This marker starts hidden and the other one showing, which matches the "0/0" and empty
    // holdings a new card starts from. Code that refreshes a card has to switch both, as neither
    // knows of the other.
    sufficient = &kit.Element(parent, "Sufficient Cards", {0.5f, 0.5f}, at, {size, size}, false).gameObject();
    kit.Picture(*sufficient, "Chevron", kGo);
    // The chevron sprite points right, as the bonus arrow in `UpgradePanel` uses it unturned; a
    // quarter turn about z makes it point up.
    sufficient->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    insufficient = &kit.Element(parent, "Insufficient Cards", {0.5f, 0.5f}, at, {size, size}).gameObject();
    kit.Picture(*insufficient, "Chevron", {0.4f, 0.45f, 0.5f, 0.8f});
    insufficient->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
}

// The chest cards' animator: hidden, coming in, shown, going out, gone; the reveal's timing.
// A reveal card shows the next-card control a moment after it is in (`Apply` of the card's
// switch), once the chest takes a tap, and the control hides itself when tapped; the coin card
// hides the purse as it comes.
std::shared_ptr<const engine::AnimatorController> CardAnimation(engine::Log& log, bool showsNext) {
    // One builder serves both kinds of card, and `showsNext` decides which state carries the
    // "Apply" event. For a reveal card it comes 0.05 s into "Shown", after the whole of "Appear";
    // for the coin card it comes at the very start of "Appear". The event reaches the `UiSwitch`
    // on the animated object, so that object needs one with its `show` or `hide` list filled in.
    engine::AnimatorControllerDesc d;
    d.name = showsNext ? "Chest Card" : "Coin Card";
    std::vector<engine::AnimationEvent> appeared, shown;
    if (showsNext)
        shown.push_back({0.05f, "Apply"});
    else
        appeared.push_back({0.0f, "Apply"});
    d.states = {{"Hidden", 1.0f, true, 1.0f, {}},
                {"Appear", CardMotion::kAppearSeconds, false, 1.0f, appeared},
                {"Shown", 1.0f, false, 1.0f, shown},
                {"Disappear", CardMotion::kDisappearSeconds, false, 1.0f, {}},
                {"Gone", 1.0f, true, 1.0f, {}}};
    // Rows with a trigger name wait for that trigger; rows with an empty one have the first flag
    // set instead and follow when their state has run out. So "CardAppear" leads through "Appear"
    // to "Shown" unaided, and "CardDisappear" leads through "Disappear" to "Gone". An empty source
    // name ties a row to no particular state, which lets "Reset" bring a used card back to
    // "Hidden".
    d.transitions = {{"", "Appear", "CardAppear", {}, false, false},
                     {"Appear", "Shown", "", {}, true, false},
                     {"", "Disappear", "CardDisappear", {}, false, false},
                     {"Disappear", "Gone", "", {}, true, false},
                     {"", "Hidden", "Reset", {}, false, false}};
    d.triggers = {"CardAppear", "CardDisappear", "Reset"};
    return engine::AnimatorController::Create(d, log);
}

// The closed chest's animator: tapped, the lid opens, the coins come out at a quarter second
// and the first card at 0.6 s (events on the chest screen's controller).
std::shared_ptr<const engine::AnimatorController> ChestAnimation(engine::Log& log) {
    engine::AnimatorControllerDesc d;
    d.name = "Chest";
    d.states = {{"Closed", 1.0f, true, 1.0f, {}},
                {"Opening", 0.6f, false, 1.0f, {{0.25f, "ActivateCoinHolder"}, {0.6f, "MoveToNextCard"}}},
                {"Opened", 1.0f, true, 1.0f, {}}};
    // "Open" is accepted only from "Closed", so firing it again while the lid moves or stands open
    // does not replay the events and reveal a second card.
    d.transitions = {{"Closed", "Opening", "Open", {}, false, false},
                     {"Opening", "Opened", "", {}, true, false},
                     {"", "Closed", "Reset", {}, false, false}};
    d.triggers = {"Open", "Reset"};
    return engine::AnimatorController::Create(d, log);
}

// One chest card (a reveal slot or a summary slot), laid out within `size`.
Card& ChestCard(SceneKit& kit, engine::GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                bool active) {
    engine::GameObject& slot = kit.Element(parent, name, {0.5f, 0.5f}, at, size, active).gameObject();
    kit.Picture(slot, "Panel", kCardBack);
    auto& card = slot.AddComponent<Card>();
    const float w = size.x, h = size.y, f = size.x / 460.0f;
    card.cardImage = &kit.Picture(kit.Element(slot, "Picture", {0.5f, 0.5f}, {0.0f, h * 0.22f}, {w * 0.5f, w * 0.5f})
                                      .gameObject(),
                                  kLooks[0].sprite, kWhite);
    card.cardName = &kit.Text(slot, "Name", {0.5f, 0.5f}, {0.0f, h * 0.44f}, {w, h * 0.1f}, "", int(44 * f), kGold);
    card.numberOfCards =
        &kit.Text(slot, "Count", {0.5f, 0.5f}, {0.0f, -h * 0.08f}, {w, h * 0.12f}, "X0", int(72 * f), kGold);
    card.cardLevel =
        &kit.Text(slot, "Level Text", {0.5f, 0.5f}, {0.0f, -h * 0.2f}, {w, h * 0.08f}, "LEVEL 1", int(40 * f));
    CardsBar(kit, slot, {0.0f, -h * 0.32f}, {w * 0.8f, h * 0.08f}, int(36 * f), card.bar, card.percentOfCards);
    Markers(kit, slot, {w * 0.36f, -h * 0.42f}, w * 0.14f, card.sufficientCards, card.insufficientCards);
    // The two arrays are parallel: `kinds[i]` names the look whose sprite goes into the field at
    // `sprites[i]`. This order is the card's own and differs from the order of `kLooks`, so the
    // sprite is looked up by kind and not by `i`. Reordering one array alone would show the wrong
    // picture for a drawn kind.
    const UpgradeKinds::Kind kinds[] = {UpgradeKinds::Fan, UpgradeKinds::Tower, UpgradeKinds::Tent,
                                        UpgradeKinds::Magnet, UpgradeKinds::Green, UpgradeKinds::Blue,
                                        UpgradeKinds::Red};
    std::string* sprites[] = {&card.fanCard,   &card.towerCard, &card.tentCard, &card.magnetCard,
                              &card.greenCard, &card.blueCard,  &card.redCard};
    for (std::size_t i = 0; i < 7; ++i) *sprites[i] = kLooks[kinds[i]].sprite;
    return card;
}

// Used twice per chest: once for the coins that come out with the lid, starting active inside the
// coin holder, and once for the summary, starting hidden. The `CoinCard` sits on the face itself,
// so callers can reach the object to animate it through the returned component.
CoinCard& CoinFace(SceneKit& kit, engine::GameObject& parent, const char* name, glm::vec2 at, bool active) {
    engine::GameObject& face = kit.Element(parent, name, {0.5f, 0.5f}, at, {420.0f, 130.0f}, active).gameObject();
    kit.Picture(face, "Panel", kCardBack);
    kit.Picture(kit.Element(face, "Coin Icon", {0.0f, 0.5f}, {30.0f, 0.0f}, {90.0f, 90.0f}).gameObject(), "Coin",
                kGold);
    auto& coin = face.AddComponent<CoinCard>();
    coin.coinText = &kit.Text(face, "Coin Text", {0.5f, 0.5f}, {50.0f, 0.0f}, {300.0f, 110.0f}, "+0", 72, kGold);
    return coin;
}

ChestController& ChestScreen(SceneKit& kit, engine::GameObject& canvas, UIController& ui, ChestData::Screen which,
                             const ChestData::Chest& settings, engine::Button*& leave) {
    engine::Log& log = kit.scene().runtime().services().log();
    // Indexed by `which`, so titles and tints must keep the order of `ChestData::Screen`: end of
    // level, standard, rare, mythical. The last three tints repeat the ones on the shop's chest
    // columns, so that a chest keeps its colour from shop to screen.
    const char* titles[] = {"LEVEL COMPLETE!", "STANDARD CHEST", "RARE CHEST", "MYTHICAL CHEST"};
    const engine::Color tints[] = {kGold, {0.8f, 0.6f, 0.35f, 1.0f}, {0.45f, 0.65f, 1.0f, 1.0f},
                                   {0.8f, 0.45f, 1.0f, 1.0f}};
    engine::GameObject& panel = Screen(kit, canvas, ChestData::kNames[which], titles[which]);
    auto& chest = panel.AddComponent<ChestController>();
    chest.uiController = &ui;
    chest.minNumberOfDifferentCards = settings.minNumberOfDifferentCards;
    chest.maxNumberOfDifferentCards = settings.maxNumberOfDifferentCards;
    chest.maxNumberOfCards = settings.maxNumberOfCards;
    chest.minCoinAmount = settings.minCoinAmount;
    chest.maxCoinAmount = settings.maxCoinAmount;
    // The animator goes on the panel, beside the `ChestController`, because the events of
    // `ChestAnimation` name that controller's operations. On the chest picture they would not sit
    // with the component they are meant for.
    chest.chestHolder = &panel.AddComponent<engine::Animator>(ChestAnimation(log));

    // Holds what belongs to the opening: chest, open button, coins and reveal slots. The summary
    // hangs from the panel instead, so switching this holder off leaves the summary able to show.
    engine::GameObject& holder = kit.Fill(panel, "Holder").gameObject();
    chest.holder = &holder;
    chest.chest = &kit.Element(holder, "Chest", {0.5f, 0.5f}, {0.0f, 60.0f}, {440.0f, 440.0f}).gameObject();
    kit.Picture(*chest.chest, "Chest", tints[which]);
    engine::Button& open =
        kit.Button(holder, "Open Button", {0.5f, 0.5f}, {0.0f, -300.0f}, {460.0f, 150.0f}, "OPEN", kGo);
    chest.chestButton = &open.gameObject();

    // The coins: a purse until the lid opens, then the coin card.
    engine::GameObject& coins =
        kit.Element(holder, "Coin Holder", {0.5f, 0.5f}, {0.0f, 600.0f}, {440.0f, 140.0f}).gameObject();
    chest.coinHolder = &coins;
    chest.coinCard = &CoinFace(kit, coins, "Coin Card", {0.0f, 0.0f}, true);
    engine::GameObject& purse = kit.Element(coins, "Coin Purse", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}).gameObject();
    kit.Picture(purse, "Coin", kDim);
    engine::GameObject& coinObject = chest.coinCard->gameObject();
    coinObject.AddComponent<engine::Animator>(CardAnimation(log, false));
    // The coin card gets a travel of zero, while the reveal slots below keep the default of
    // `CardMotion`.
    coinObject.AddComponent<CardMotion>().travel = 0.0f;
    // Applied by the event at the start of "Appear", so the purse goes in the moment the coin card
    // comes.
    coinObject.AddComponent<UiSwitch>().hide = {&purse};

    // The reveal: every slot in the middle, one shown at a time.
    engine::GameObject& cardHolder = kit.Fill(holder, "Card Holder", false).gameObject();
    chest.cardHolder = &cardHolder;
    // One slot fewer than the configured maximum, but at least one: a setting of 4 makes 3 slots,
    // and 1 or 0 still makes 1. Taking the maximum before the cast matters, as a negative number
    // turned into `std::size_t` would become a huge count.
    const std::size_t slots = static_cast<std::size_t>(std::max(settings.maxNumberOfDifferentCards - 1, 1));
    engine::Button& next =
        kit.Button(cardHolder, "Next Button", {0.5f, 0.5f}, {0.0f, -560.0f}, {420.0f, 140.0f}, "NEXT", kGo);
    // Starts hidden; each slot's `UiSwitch` shows it once that slot's card is in. It is made
    // before the slots because they take its address.
    next.gameObject().SetActive(false);
    for (std::size_t i = 0; i < slots; ++i) {
        Card& card = ChestCard(kit, cardHolder, Numbered("Slot ", i), {0.0f, 40.0f}, {460.0f, 680.0f}, false);
        engine::GameObject& slot = card.gameObject();
        slot.AddComponent<engine::Animator>(CardAnimation(log, true));
        slot.AddComponent<CardMotion>();
        slot.AddComponent<UiSwitch>().show = {&next.gameObject()};
        // The reveal list is filled in slot order and the summary list in the same order with the
        // same count, so an index means the same place in both.
        chest.cards.push_back(&slot);
    }
    // A tap asks the controller for the next card and then hides the button, which stays away
    // until that card's own event brings it back. A quick second tap therefore can't skip a card.
    next.AddOperationListener(chest, "MoveToNextCard");
    UiSwitch::OnClick(next, {&next.gameObject()});

    // The summary: every card drawn, the coins, and the way on.
    engine::GameObject& summary = kit.Fill(panel, "Summary Panel", false).gameObject();
    chest.summaryPanel = &summary;
    kit.Text(summary, "Summary Title", {0.5f, 0.5f}, {0.0f, 450.0f}, {1000.0f, 100.0f}, "YOU GOT", 64);
    // More than three slots get the narrower width so the row still fits. Four slots are 240 wide
    // with a step of 256 and centres at -384, -128, 128 and 384; three are 300 wide with centres
    // at -316, 0 and 316. The height factor 1.48 keeps the proportions of the 460 by 680 reveal
    // slot.
    const float width = slots > 3 ? 240.0f : 300.0f, gap = width + 16.0f;
    const float first = -gap * static_cast<float>(slots - 1) * 0.5f;
    for (std::size_t i = 0; i < slots; ++i) {
        Card& card = ChestCard(kit, summary, Numbered("Summary Slot ", i),
                               {first + gap * static_cast<float>(i), 120.0f}, {width, width * 1.48f}, false);
        chest.summaryCards.push_back(&card.gameObject());
    }
    chest.summaryCoinCard = &CoinFace(kit, summary, "Summary Coins", {0.0f, -250.0f}, false);
    chest.noCardsNote = &kit.Text(summary, "No Cards Note", {0.5f, 0.5f}, {0.0f, -380.0f}, {1000.0f, 120.0f},
                                  "No raft pieces unlocked yet:\nthis chest holds coins only.", 40)
                             .gameObject();
    chest.noCardsNote->SetActive(false);
    // `leave` is written only for the end-of-level chest. `Build` passes the same pointer for all
    // four screens, so the other three must leave it alone, and they get a button that simply
    // hides their panel. The continue button has no listener here: whoever receives the pointer
    // has to add one.
    if (which == ChestData::EndLevel) {
        leave = &kit.Button(summary, "Continue Button", {0.5f, 0.5f}, {0.0f, -540.0f}, {460.0f, 150.0f},
                            "CONTINUE", kGo);
    } else {
        UiSwitch::OnClick(kit.Button(summary, "Close Button", {0.5f, 0.5f}, {0.0f, -540.0f}, {460.0f, 150.0f},
                                     "CLOSE", kGo),
                          {&panel});
    }

    // Tapping the closed chest: the draw, the reveal's holder, the lid.
    open.AddOperationListener(chest, "OpenChest1");
    UiSwitch::OnClick(open, {&open.gameObject()}, {&cardHolder});
    auto& lid = open.gameObject().AddComponent<AnimatorTrigger>();
    lid.animator = chest.chestHolder;
    lid.trigger = "Open";
    open.AddOperationListener(lid, "Fire");
    return chest;
}

// One small card of the card screen, a button that opens its kind's upgrade panel.
UpgradeCard& SmallCard(SceneKit& kit, engine::GameObject& screen, UpgradeKinds::Kind kind, glm::vec2 at,
                       engine::Button*& button) {
    const std::size_t k = static_cast<std::size_t>(kind);
    engine::GameObject& card =
        kit.Element(screen, Numbered("Card ", k), {0.5f, 0.5f}, at, {230.0f, 340.0f}).gameObject();
    kit.Picture(card, "Panel", kCardBack);
    // The whole card is the button. It is handed back without listeners because the upgrade panel
    // it opens does not exist yet; `Build` connects the two once the panels are made.
    button = &card.AddComponent<engine::Button>();
    auto& view = card.AddComponent<UpgradeCard>();
    kit.Picture(kit.Element(card, "Picture", {0.5f, 0.5f}, {0.0f, 80.0f}, {120.0f, 120.0f}).gameObject(),
                kLooks[k].sprite, kLooks[k].color);
    kit.Text(card, "Name", {0.5f, 0.5f}, {0.0f, -10.0f}, {230.0f, 50.0f}, std::string(UpgradeKinds::Of(kind).title),
             24, kLooks[k].color);
    view.levelText = &kit.Text(card, "Level Text", {0.5f, 0.5f}, {0.0f, -60.0f}, {230.0f, 44.0f}, "LEVEL 1", 30);
    CardsBar(kit, card, {0.0f, -115.0f}, {190.0f, 40.0f}, 26, view.percentOfCardsBar, view.percentOfCardsText);
    Markers(kit, card, {88.0f, 140.0f}, 44.0f, view.sufficientCards, view.insufficientCards);
    return view;
}

// A kind's upgrade panel: its level, the cards against the next step, the bonus now and after,
// the coin price and the upgrade.
UpgradeCard& UpgradePanel(SceneKit& kit, engine::GameObject& canvas, engine::GameObject& cardScreen,
                          UpgradeKinds::Kind kind, engine::Button*& upgrade) {
    const std::size_t k = static_cast<std::size_t>(kind);
    // The lighter shade of 0.6 lets the sea show around the card, where the full screens use 0.94.
    // The backing picture is added first so that everything after it lies on top.
    engine::GameObject& panel = SceneScreen::Panel(kit, canvas, Numbered("Upgrade Panel ", k).c_str(), false, 0.6f);
    kit.Picture(kit.Element(panel, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1180.0f}).gameObject(), "Panel",
                kCardBack);
    auto& view = panel.AddComponent<UpgradeCard>();
    kit.Picture(kit.Element(panel, "Picture", {0.5f, 0.5f}, {0.0f, 380.0f}, {240.0f, 240.0f}).gameObject(),
                kLooks[k].sprite, kLooks[k].color);
    kit.Text(panel, "Name", {0.5f, 0.5f}, {0.0f, 210.0f}, {860.0f, 90.0f}, std::string(UpgradeKinds::Of(kind).title),
             64, kLooks[k].color);
    view.levelText = &kit.Text(panel, "Level Text", {0.5f, 0.5f}, {0.0f, 130.0f}, {600.0f, 70.0f}, "LEVEL 1", 52);
    CardsBar(kit, panel, {0.0f, 40.0f}, {640.0f, 64.0f}, 40, view.percentOfCardsBar, view.percentOfCardsText);
    Markers(kit, panel, {370.0f, 40.0f}, 70.0f, view.sufficientCards, view.insufficientCards);
    kit.Text(panel, "Bonus Title", {0.5f, 0.5f}, {0.0f, -60.0f}, {860.0f, 60.0f}, "BONUS", 40, kDim);
    // The level, percentages and price given here are only starting texts; the `UpgradeCard` keeps
    // pointers to them so they can be refreshed.
    view.currentPercent =
        &kit.Text(panel, "Current Percent", {0.5f, 0.5f}, {-160.0f, -130.0f}, {240.0f, 80.0f}, "5%", 60);
    kit.Picture(kit.Element(panel, "Bonus Arrow", {0.5f, 0.5f}, {0.0f, -130.0f}, {70.0f, 70.0f}).gameObject(),
                "Chevron", kGo);
    view.nextPercent =
        &kit.Text(panel, "Next Percent", {0.5f, 0.5f}, {160.0f, -130.0f}, {240.0f, 80.0f}, "10%", 60, kGo);
    kit.Picture(kit.Element(panel, "Price Coin", {0.5f, 0.5f}, {-120.0f, -240.0f}, {70.0f, 70.0f}).gameObject(),
                "Coin", kGold);
    view.priceText = &kit.Text(panel, "Price Text", {0.5f, 0.5f}, {40.0f, -240.0f}, {260.0f, 80.0f}, "0", 60);
    upgrade = &kit.Button(panel, "Upgrade Button", {0.5f, 0.5f}, {0.0f, -370.0f}, {460.0f, 140.0f}, "UPGRADE", kGo);
    // The button goes to two places: the view keeps it as a field, and the caller gets it through
    // `upgrade` to attach the operation for this kind.
    view.upgradeButton = upgrade;
    // Closing returns to the card screen, not to the menu, which stays hidden since the card
    // screen was opened.
    UiSwitch::OnClick(
        kit.Button(panel, "Close Button", {0.5f, 0.5f}, {0.0f, -520.0f}, {460.0f, 120.0f}, "CLOSE", kDim), {&panel},
        {&cardScreen});
    panel.SetActive(false);
    return view;
}

}  // namespace

MetaScreens MetaScreens::Build(SceneKit& kit, engine::GameObject& canvas, UIController& ui, const ChestData& data) {
    MetaScreens m;

    // The main menu, over the raft waiting on the water.
    engine::GameObject& menu = SceneScreen::Panel(kit, canvas, "Main Menu", true, 0.3f);
    m.mainMenu = &menu;
    kit.Text(menu, "Tagline", {0.5f, 0.5f}, {0.0f, 480.0f}, {1000.0f, 200.0f},
             "Grow your raft, gather your crew, sink the boss!", 44);
    m.playButton = &kit.Button(menu, "Play Button", {0.5f, 0.5f}, {0.0f, 110.0f}, {460.0f, 150.0f}, "PLAY", kGo);
    m.cardsButton = &kit.Button(menu, "Cards Button", {0.5f, 0.5f}, {-250.0f, -90.0f}, {420.0f, 120.0f}, "CARDS", kSea);
    m.shopButton = &kit.Button(menu, "Shop Button", {0.5f, 0.5f}, {250.0f, -90.0f}, {420.0f, 120.0f}, "SHOP", kSea);
    engine::Button& weaponsButton =
        kit.Button(menu, "Weapons Button", {0.5f, 0.5f}, {-250.0f, -240.0f}, {420.0f, 120.0f}, "WEAPONS", kSea);
    engine::Button& objectsButton =
        kit.Button(menu, "Objects Button", {0.5f, 0.5f}, {250.0f, -240.0f}, {420.0f, 120.0f}, "PIECES", kSea);
    kit.Text(menu, "Free Chest Title", {0.5f, 0.5f}, {-250.0f, -355.0f}, {420.0f, 60.0f}, "FREE CHEST", 36, kGold);
    engine::Button& menuFree =
        kit.Button(menu, "Free Chest Button", {0.5f, 0.5f}, {-250.0f, -440.0f}, {420.0f, 120.0f}, "FREE", kGold);
    kit.Text(menu, "Offer Title", {0.5f, 0.5f}, {250.0f, -355.0f}, {420.0f, 60.0f}, "SPECIAL OFFER", 36, kGold);
    m.offerButton =
        &kit.Button(menu, "Offer Button", {0.5f, 0.5f}, {250.0f, -440.0f}, {420.0f, 120.0f}, "OFFER", kGold);
    // The offer's component sits on its button, but its countdown text and bar are children of the
    // menu, so hiding the button alone leaves them showing.
    m.offer = &m.offerButton->gameObject().AddComponent<OfferButton>();
    m.offer->timeText =
        &kit.Text(menu, "Time Text", {0.5f, 0.5f}, {250.0f, -535.0f}, {420.0f, 56.0f}, "23:59", 40);
    m.offer->fillImage = &kit.Bar(menu, "Offer Bar", {0.5f, 0.5f}, {250.0f, -590.0f}, {380.0f, 26.0f}, kGold);
    ui.specialDiscountButton = m.offerButton;

    // The settings: the sound and the haptic shake, kept where the front end's M and H keys keep
    // them.
    engine::Button& settingsButton =
        kit.Button(menu, "Settings Button", {0.5f, 0.0f}, {0.0f, 60.0f}, {360.0f, 100.0f}, "SETTINGS", kDim);
    engine::GameObject& settings = Screen(kit, canvas, "Settings Panel", "SETTINGS");
    const struct {
        const char* name;
        const char* key;
        const char* onValue;
        const char* offValue;
        const char* on;
        const char* off;
        float y;
    } switches[] = {{"Sound Button", kMuteKey, "0", "1", "SOUND: ON", "SOUND: OFF", 200.0f},
                    {"Haptics Button", kHapticsKey, "1", "0", "HAPTICS: ON", "HAPTICS: OFF", 20.0f}};
    for (const auto& sw : switches) {
        engine::Button& button =
            kit.Button(settings, sw.name, {0.5f, 0.5f}, {0.0f, sw.y}, {560.0f, 140.0f}, sw.on, kSea);
        auto& toggle = button.gameObject().AddComponent<OptionToggle>();
        toggle.key = sw.key;
        toggle.onValue = sw.onValue;
        toggle.offValue = sw.offValue;
        toggle.onCaption = sw.on;
        toggle.offCaption = sw.off;
        // Relies on `kit.Button` making a child named "Label" with a `Text` on it: the result is
        // used without a null check. The chest prices and the free chest captions depend on the
        // same name.
        toggle.label = button.gameObject().FindChild("Label")->GetComponent<engine::Text>();
        button.AddOperationListener(toggle, "Toggle");
    }
    OpensFromMenu(kit, settingsButton, menu, settings);

    // The collections: each kind's icon, locked until a won level unlocks it.
    auto collection = [&](const char* name, const char* title, std::initializer_list<UpgradeKinds::Kind> kinds,
                          auto add) {
        engine::GameObject& screen = Screen(kit, canvas, name, title);
        // Centres the row on the screen: three kinds stand at -250, 0 and 250, four at -375, -125,
        // 125 and 375.
        const float step = 250.0f, first = -step * static_cast<float>(kinds.size() - 1) * 0.5f;
        float x = first;
        for (UpgradeKinds::Kind kind : kinds) {
            const std::size_t k = static_cast<std::size_t>(kind);
            // The slot object is named after the kind's `type`, while the player reads its
            // `title`.
            engine::GameObject& slot =
                kit.Element(screen, std::string(UpgradeKinds::Of(kind).type), {0.5f, 0.5f}, {x, 250.0f},
                            {230.0f, 330.0f})
                    .gameObject();
            kit.Picture(slot, "Panel", kCardBack);
            LockIcon& icon = add(slot);
            icon.onImage = kLooks[k].sprite;
            icon.offImage = "Lock";
            icon.locked = "Lock";
            icon.unlocked = "Check";
            // The icon starts in its locked look: the lock sprite is shown, tinted in the kind's
            // colour, until the icon's own code swaps in `onImage`.
            icon.m_image = &kit.Picture(
                kit.Element(slot, "Picture", {0.5f, 0.5f}, {0.0f, 50.0f}, {140.0f, 140.0f}).gameObject(),
                icon.offImage, kLooks[k].color);
            icon.unlockedImage = &kit.Picture(
                kit.Element(slot, "Lock", {0.5f, 0.5f}, {70.0f, 120.0f}, {60.0f, 60.0f}).gameObject(), "Lock", kDim);
            kit.Text(slot, "Name", {0.5f, 0.5f}, {0.0f, -100.0f}, {230.0f, 60.0f},
                     std::string(UpgradeKinds::Of(kind).title), 26, kLooks[k].color);
            x += step;
        }
        return &screen;
    };
    auto& weapons = *collection("Weapons Screen", "WEAPONS", {UpgradeKinds::Green, UpgradeKinds::Blue, UpgradeKinds::Red},
                                [](engine::GameObject& o) -> LockIcon& { return o.AddComponent<RaftWeapon>(); });
    auto& weaponsList = weapons.AddComponent<WeaponsController>();
    // The screen's title is a child too, so the component test picks out the icons. They enter the
    // list from left to right, in the order they were given to `collection`.
    for (engine::GameObject* child : weapons.children())
        if (auto* w = child->GetComponent<RaftWeapon>()) weaponsList.raftObjects.push_back(w);
    OpensFromMenu(kit, weaponsButton, menu, weapons);
    auto& objects = *collection("Objects Screen", "PIECES",
                                {UpgradeKinds::Fan, UpgradeKinds::Magnet, UpgradeKinds::Tower, UpgradeKinds::Tent},
                                [](engine::GameObject& o) -> LockIcon& { return o.AddComponent<RaftObject>(); });
    auto& objectsList = objects.AddComponent<ObjectsController>();
    for (engine::GameObject* child : objects.children())
        if (auto* r = child->GetComponent<RaftObject>()) objectsList.raftObjects.push_back(r);
    OpensFromMenu(kit, objectsButton, menu, objects);

    // The shop: the chests for gems (the standard one through the free chest) above the store's
    // gem packs, which the store puts below them.
    engine::GameObject& shop = Screen(kit, canvas, "Shop", "SHOP");
    m.shop = &shop;
    kit.Picture(kit.Element(shop, "Gems Icon", {0.5f, 0.5f}, {-70.0f, 700.0f}, {70.0f, 70.0f}).gameObject(), "Gem",
                {0.4f, 0.8f, 1.0f, 1.0f});
    // Added to the controller's list of gem texts, so this one is refreshed along with the others
    // it holds.
    ui.gemsTexts.push_back(&kit.Text(shop, "Gems Text", {0.5f, 0.5f}, {60.0f, 700.0f}, {200.0f, 70.0f}, "0", 52));
    const char* chestNames[] = {"Standard", "Rare", "Mythical"};
    const engine::Color chestTints[] = {{0.8f, 0.6f, 0.35f, 1.0f}, {0.45f, 0.65f, 1.0f, 1.0f}, {0.8f, 0.45f, 1.0f, 1.0f}};
    engine::Button* shopFree = nullptr;
    for (int i = 0; i < 3; ++i) {
        // The columns stand at -340, 0 and 340; being 320 wide, they leave a gap of 20.
        const float x = -340.0f + 340.0f * static_cast<float>(i);
        engine::GameObject& column =
            kit.Element(shop, chestNames[i], {0.5f, 0.5f}, {x, 420.0f}, {320.0f, 480.0f}).gameObject();
        kit.Picture(column, "Panel", kCardBack);
        kit.Picture(kit.Element(column, "Chest", {0.5f, 0.5f}, {0.0f, 100.0f}, {200.0f, 200.0f}).gameObject(), "Chest",
                    chestTints[i]);
        std::string title = chestNames[i];
        // `std::toupper` is defined only for values of an unsigned char, so a plain char that may
        // be negative is cast first.
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        kit.Text(column, "Name", {0.5f, 0.5f}, {0.0f, -35.0f}, {320.0f, 60.0f}, title, 40, chestTints[i]);
        // The standard chest isn't bought with gems. Its column gets the free button, and
        // `continue` skips the purchase set up below, which leaves `i` as 1 or 2 there: rare or
        // mythical.
        if (i == 0) {
            shopFree = &kit.Button(column, "Free Chest Button", {0.5f, 0.5f}, {0.0f, -160.0f}, {280.0f, 110.0f},
                                   "FREE", kGold);
            continue;
        }
        engine::Button& buy =
            kit.Button(column, "Buy Button", {0.5f, 0.5f}, {0.0f, -160.0f}, {280.0f, 110.0f}, "", kDark);
        kit.Picture(kit.Element(buy.gameObject(), "Gem Icon", {0.0f, 0.5f}, {20.0f, 0.0f}, {56.0f, 56.0f}).gameObject(),
                    "Gem", {0.4f, 0.8f, 1.0f, 1.0f});
        auto& purchase = buy.gameObject().AddComponent<ChestPurchase>();
        purchase.buyButton = &buy;
        purchase.priceText = buy.gameObject().FindChild("Label")->GetComponent<engine::Text>();
        // The chest is identified by this mixed-case name, not by the capitals shown in the
        // column, so changing the displayed title leaves the purchase alone.
        purchase.type = chestNames[i];
        purchase.price = i == 1 ? IAPManager::kRarePrice : IAPManager::kMythicalPrice;
        purchase.uiCotnroller = &ui;
        buy.AddOperationListener(purchase, "BuyChest");
        (i == 1 ? m.rareChest : m.mythicalChest) = &purchase;
        (i == 1 ? m.rarePrice : m.mythicalPrice) = purchase.priceText;
    }
    OpensFromMenu(kit, *m.shopButton, menu, shop);

    // The free chest, on the menu and in the shop: its countdown on its caption.
    engine::Button* frees[] = {&menuFree, shopFree};
    for (std::size_t i = 0; i < 2; ++i) {
        auto& free = frees[i]->gameObject().AddComponent<ChestFreeButton>();
        free.buyButton = frees[i];
        free.buttonText = frees[i]->gameObject().FindChild("Label")->GetComponent<engine::Text>();
        // Its own click starts the cooldown again (the scene adds what the chest comes from).
        frees[i]->AddOperationListener(free, "ResetEverything");
        m.freeChests[i] = &free;
    }

    // The card screen: the seven kinds in their order, four above three.
    engine::GameObject& cardScreen = Screen(kit, canvas, "Card Screen", "CARDS");
    m.cardScreen = &cardScreen;
    auto& cards = cardScreen.AddComponent<CardsController>();
    m.cards = &cards;
    cards.uiController = &ui;
    kit.Text(cardScreen, "Found Title", {0.5f, 0.5f}, {-380.0f, 700.0f}, {220.0f, 60.0f}, "FOUND", 40, kDim);
    cards.foundText = &kit.Text(cardScreen, "Found Text", {0.5f, 0.5f}, {-220.0f, 700.0f}, {140.0f, 60.0f}, "0/7", 44);
    kit.Picture(kit.Element(cardScreen, "Coins Icon", {0.5f, 0.5f}, {200.0f, 700.0f}, {64.0f, 64.0f}).gameObject(),
                "Coin", kGold);
    cards.coinstext = &kit.Text(cardScreen, "Coins Text", {0.5f, 0.5f}, {340.0f, 700.0f}, {200.0f, 64.0f}, "0", 44);
    // The upgrade refreshes the UI's coin texts, this one among them.
    ui.coinsTexts.push_back(cards.coinstext);
    // Indexed by kind. Cards are 230 by 340, so steps of 250 across and 380 down leave gaps of 20
    // and 40; the row of three is centred under the row of four.
    const glm::vec2 places[UpgradeKinds::kCount] = {{-375.0f, 390.0f}, {-125.0f, 390.0f}, {125.0f, 390.0f},
                                                    {375.0f, 390.0f},  {-250.0f, 10.0f},  {0.0f, 10.0f},
                                                    {250.0f, 10.0f}};
    // Operations are found by name when a button is tapped, so a name that doesn't match one of
    // the `CardsController` is not caught by the compiler. Both tables are indexed by kind.
    constexpr const char* kOpenPanel[UpgradeKinds::kCount] = {
        "ActivateGreenUpgradePanel", "ActivateFanUpgradePanel",  "ActivateMagnetUpgradePanel",
        "ActivateBlueUpgradePanel",  "ActivateTowerUpgradePanel", "ActivateTentUpgradePanel",
        "ActivateRedUpgradePanel"};
    constexpr const char* kUpgrade[UpgradeKinds::kCount] = {"UpgradeGreenCard", "UpgradeFanCard",  "UpgradeMagnetCard",
                                                            "UpgradeBlueCard",  "UpgradeTowerCard", "UpgradeTentCard",
                                                            "UpgradeRedCard"};
    // Keeps each small card's button from this loop until the next one, which has the panels to
    // connect them to.
    std::array<engine::Button*, UpgradeKinds::kCount> smallButtons{};
    for (int k = 0; k < UpgradeKinds::kCount; ++k) {
        const auto kind = static_cast<UpgradeKinds::Kind>(k);
        UpgradeCard& small = SmallCard(kit, cardScreen, kind, places[k], smallButtons[static_cast<std::size_t>(k)]);
        // Pushed in kind order, so an index into this list is the kind's value.
        cards.cards.push_back(&small.gameObject());
    }
    OpensFromMenu(kit, *m.cardsButton, menu, cardScreen);
    // The panels open over the card screen, so they come after it.
    for (int k = 0; k < UpgradeKinds::kCount; ++k) {
        const auto kind = static_cast<UpgradeKinds::Kind>(k);
        engine::Button* upgrade = nullptr;
        UpgradeCard& panel = UpgradePanel(kit, canvas, cardScreen, kind, upgrade);
        // `upgrade` was null until `UpgradePanel` set it, so this has to follow that call.
        upgrade->AddOperationListener(cards, kUpgrade[k]);
        // The panel takes the card screen's place; closing it shows the screen refreshed.
        engine::Button& small = *smallButtons[static_cast<std::size_t>(k)];
        // The controller opens the panel, and the switch on the next line only hides the card
        // screen; no `UiSwitch` shows the panel. Without the switch the card screen would stay
        // active beneath it.
        small.AddOperationListener(cards, kOpenPanel[k]);
        UiSwitch::OnClick(small, {&cardScreen});
        // Addresses of the controller's seven panel fields in kind order, so that the loop can
        // fill the right one by index. The order must match `kOpenPanel`, or a card would open
        // another kind's panel.
        UpgradeCard** fields[] = {&cards.greenUpgradeCard, &cards.fanUpgradeCard,  &cards.magnetUpgradeCard,
                                  &cards.blueUpgradeCard,  &cards.towerUpgradeCard, &cards.tentUpgradeCard,
                                  &cards.redUpgradeCard};
        *fields[k] = &panel;
    }

    // The four chest screens, over everything else of the menu.
    for (int i = 0; i < ChestData::kScreens; ++i) {
        const auto which = static_cast<ChestData::Screen>(i);
        m.chests[static_cast<std::size_t>(i)] =
            &ChestScreen(kit, canvas, ui, which, data.chests[static_cast<std::size_t>(i)], m.chestContinueButton);
    }
    // The menu's controls go away while a chest opens over the menu, so nothing under the chest
    // can be tapped.
    auto& underChest = canvas.AddComponent<CoveredBy>();
    for (engine::GameObject* control : menu.children())
        if (control->GetComponent<engine::Button>()) underChest.targets.push_back(control);
    for (ChestController* chest : m.chests) underChest.covers.push_back(&chest->gameObject());
    // The controller gets the panel objects, not the `ChestController`s, and opens a chest by its
    // panel. The enum picks each one, so these lines hold whatever order the screens were built
    // in.
    ui.endLevelChestPanel = &m.chests[ChestData::EndLevel]->gameObject();
    ui.standardChestPanel = &m.chests[ChestData::Standard]->gameObject();
    ui.rareChestPanel = &m.chests[ChestData::Rare]->gameObject();
    ui.mythicalChestPanel = &m.chests[ChestData::Mythical]->gameObject();
    return m;
}

}  // namespace scenes
