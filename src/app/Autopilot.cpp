#include "app/Autopilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Joystick.h"
#include "engine/NavMeshSystem.h"
#include "engine/Runtime.h"

namespace app {
namespace {

// Whether `word` stands in `text` as a word of its own (not inside a longer run of letters and
// digits); the view holds captions and names in lower case.
bool HasWord(std::string_view text, std::string_view word) {
    std::size_t at = 0;
    while ((at = text.find(word, at)) != std::string_view::npos) {
        const bool startOk = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + word.size();
        const bool endOk = end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
        if (startOk && endOk) return true;
        at = end;
    }
    return false;
}

// A long keyword or a sign counts anywhere (object names run words together), a short word only
// as a word.
bool Mentions(const ScreenView::Button& b, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        const bool letters = std::isalnum(static_cast<unsigned char>(w.front())) != 0;
        if (w.size() >= 4 || !letters) {
            if (b.caption.find(w) != std::string::npos || b.name.find(w) != std::string::npos) return true;
        } else if (HasWord(b.caption, w) || HasWord(b.name, w)) {
            return true;
        }
    }
    return false;
}

float Flat(const glm::vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

glm::vec3 FlatUnit(const glm::vec3& v) {
    const float n = Flat(v);
    return n > 1e-5f ? glm::vec3(v.x / n, 0.0f, v.z / n) : glm::vec3(0.0f);
}

// The shop's cheapest chest for gems.
constexpr int kCheapestChest = 230;

float DamageWeight(int damage) {
    return damage >= 10 ? 10.0f / static_cast<float>(damage) : 1.0f;
}

}  // namespace

Autopilot::Autopilot(engine::Runtime& runtime, AutopilotSettings settings)
    : runtime_(runtime), settings_(settings), reader_(runtime), random_(settings.seed * 2 + 1) {
    // A look and a way found reuse these: steady play allocates nothing.
    corners_.reserve(engine::NavMeshSystem::kMaxPathCorners);
    shunned_.reserve(64);
    threats_.reserve(64);
    seen_.reserve(64);
}

double Autopilot::NextRandom() {
    // SplitMix64: the autopilot's own draws, apart from the game's random source.
    random_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = random_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}

Autopilot::Intent Autopilot::ReadIntent(const ScreenView::Button& b, bool playerAfloat) {
    if (b.sells) return Intent::Never;
    // Between levels: what the game gives for play, and what the coins and gems it earned buy.
    if (b.name == "free chest button" && b.caption == "free") return Intent::FreeChest;
    if (b.name == "upgrade button") return Intent::Upgrade;
    if (b.name == "cards button") return Intent::OpenCards;
    if (b.name.rfind("card ", 0) == 0) return b.marked ? Intent::Card : Intent::Unknown;
    if (b.name == "shop button") return Intent::OpenShop;
    if (b.name == "buy button") return Intent::BuyChest;
    if (b.name == "back button") return Intent::CloseScreen;
    // Money, the shop and skipping the training are a person's own choice; the autopilot leaves
    // them alone.
    if (Mentions(b, {"skip", "buy", "shop", "store", "purchase", "offer", "discount", "upgrade", "price", "$",
                     "gem", "gems", "coin", "coins", "setting", "rare", "mythical", "free", "rate"}))
        return Intent::Never;
    if (!playerAfloat && Mentions(b, {"continue", "revive", "watch", "advert", "ad", "second chance"}))
        return Intent::Advert;
    if (Mentions(b, {"restart", "retry", "try again", "replay", "reload", "give up"}))
        return playerAfloat ? Intent::Never : Intent::Restart;
    if (Mentions(b, {"ok", "okay", "got it", "close", "no thanks", "understood", "later"}))
        return Intent::CloseScreen;
    if (Mentions(b, {"next", "continue", "claim", "collect", "done", "open", "leave", "finish"}))
        return Intent::Next;
    if (Mentions(b, {"play", "start", "tap to", "go", "begin", "sail"})) return Intent::Start;
    return Intent::Unknown;
}

namespace {

// How long one side of a fight takes to sink the other, by the rules a seasoned player knows:
// the side that reckons it wins paces its shots to finish within 3.5 seconds, the other within
// 4.5, each shot no quicker than a frame; manned turrets add to every shot; shooting begins a
// second after boarding, two when the boarding raft mans turrets.
double SecondsToSink(int health, int damage, int turretBonus, int opponentHealth, int opponentDamage,
                     double delay) {
    const bool reckonsToWin = DamageWeight(damage) * static_cast<float>(opponentHealth) <=
                              DamageWeight(opponentDamage) * static_cast<float>(health);
    double tick = 10.0 / std::max(damage, 1);
    const double cap = reckonsToWin ? 3.5 : 4.5;
    if (tick * opponentHealth > cap) tick = cap / std::max(opponentHealth, 1);
    constexpr double kFrame = 1.0 / 60.0;
    tick = std::ceil(tick / kFrame - 1e-6) * kFrame;
    const int perShot = turretBonus / 2 + 1;
    const int shots = (opponentHealth + perShot - 1) / perShot;
    return delay + std::max(shots - 1, 0) * tick;
}

// Bonus damage of the turrets a crew can man: two crew to a turret, about two points each (more
// against the colours they counter).
int TurretBonus(int turrets, int crew) {
    return 2 * std::min(turrets, crew / 2);
}

}  // namespace

bool Autopilot::ExpectsToWin(int health, int damage, const ScreenView::Raft& me,
                             const ScreenView::Raft& enemy, float margin) {
    if (health < 0 || damage < 0) return false;  // no label to read: no fight looks safe
    // What the enemy's deck tells: each crew member is five points of health and one of damage;
    // a raft whose places are all taken may carry more crew than it shows.
    // The box over a raft on screen shows its numbers; without one, its deck tells.
    const int places = 4 * (enemy.cells + enemy.towersAndTents);
    int theirHealth = std::max(5, 5 * enemy.crew);
    int theirDamage = std::max(1, enemy.crew);
    if (enemy.crew >= places) theirDamage = theirDamage * 3 / 2;
    if (enemy.health >= 0 && enemy.damage >= 0) {
        theirHealth = std::max(1, enemy.health);
        theirDamage = std::max(1, enemy.damage);
    }
    const int theirBonus = TurretBonus(enemy.turrets, enemy.crew);
    const int ourBonus = TurretBonus(me.turrets, me.crew);
    const int ourDamage = damage + ourBonus;
    theirDamage += theirBonus;
    const double ours =
        SecondsToSink(health, ourDamage, ourBonus, theirHealth, theirDamage, ourBonus > 0 ? 2.0 : 1.0);
    const double theirs = SecondsToSink(theirHealth, theirDamage, theirBonus, health, ourDamage, 1.0);
    return ours <= theirs * margin;
}

glm::vec2 Autopilot::StickFor(const glm::vec3& from, const glm::vec3& direction,
                              const engine::Camera* camera) {
    const glm::vec3 d = FlatUnit(direction);
    if (d == glm::vec3(0.0f)) return glm::vec2(0.0f);
    if (camera) {
        // Where a step along the direction shows on screen, from where the raft shows.
        const glm::vec3 a = camera->WorldToScreenPoint(from);
        const glm::vec3 b = camera->WorldToScreenPoint(from + d * 2.0f);
        const glm::vec2 v(b.x - a.x, b.y - a.y);
        const float n = std::sqrt(v.x * v.x + v.y * v.y);
        if (a.z > 0.0f && b.z > 0.0f && n > 1e-4f) return v / n;
    }
    return glm::vec2(d.z, -d.x);
}

void Autopilot::Step() {
    const double now = runtime_.time().unscaledTime();
    if (loadsSeen_ != runtime_.sceneLoads()) {
        // A new scene: nothing seen in the old one means anything here.
        loadsSeen_ = runtime_.sceneLoads();
        seen_.clear();
        visited_.clear();
        goal_ = Goal::None;
        goalId_ = nullptr;
        holding_ = false;
        input_ = glm::vec2(0.0f);
        advertTappedAt_ = -1.0;
        lastProgress_ = now;
        lastCells_ = lastCrew_ = -1;
        nextLook_ = now;
        stickGoneSince_ = now;
    }
    if (now >= nextLook_) {
        nextLook_ = now + settings_.lookSeconds;
        Look();
    }
    // The finger stays on the stick between two looks.
    if (holding_ && view_.joystick) view_.joystick->SetInput(input_);
}

void Autopilot::Look() {
    const double now = runtime_.time().unscaledTime();
    reader_.Read(view_);
    if (view_.joystick) stickGoneSince_ = now;
    if (view_.playerAfloat && !wasAfloat_) advertTappedAt_ = -1.0;
    wasAfloat_ = view_.playerAfloat;
    if (TapButtons(now)) return;
    Steer(now);
}

bool Autopilot::TapButtons(double now) {
    // Forget buttons that are no longer shown, note new ones.
    seen_.erase(std::remove_if(seen_.begin(), seen_.end(),
                               [&](const SeenButton& s) {
                                   for (const ScreenView::Button& b : view_.buttons)
                                       if (b.button == s.button) return false;
                                   return true;
                               }),
                seen_.end());
    for (const ScreenView::Button& b : view_.buttons) {
        bool known = false;
        for (const SeenButton& s : seen_) known = known || s.button == b.button;
        if (!known) seen_.push_back({b.button, now, false});
    }
    if (now - lastTap_ < settings_.readSeconds) return false;
    // Afloat with an advert on screen (the free chest's): nothing under it can be tapped.
    if (view_.playerAfloat && runtime_.services().adverts().isShowing()) return false;

    // The best button that has been read and not tapped yet.
    const ScreenView::Button* current = nullptr;
    auto rank = [&](Intent intent) {
        if (!view_.playerAfloat) {
            if (intent == Intent::Advert) return advertTappedAt_ < 0.0 ? 6 : 0;
            if (intent == Intent::Restart) {
                // Restart when no advert is on offer, or when the one watched is over and the
                // raft did not come back.
                bool advertOnOffer = false;
                for (const ScreenView::Button& b : view_.buttons)
                    advertOnOffer = advertOnOffer || ReadIntent(b, false) == Intent::Advert;
                if (advertTappedAt_ < 0.0) return advertOnOffer ? 0 : 5;
                const bool over = !runtime_.services().adverts().isShowing() && now - advertTappedAt_ > 1.0;
                return over || now - advertTappedAt_ > settings_.advertPatienceSeconds ? 5 : 0;
            }
        }
        auto visited = [&](const ScreenView::Button& b) {
            return std::find(visited_.begin(), visited_.end(), b.name) != visited_.end();
        };
        const bool meta = intent == Intent::Upgrade || intent == Intent::FreeChest || intent == Intent::BuyChest ||
                          intent == Intent::Card || intent == Intent::OpenCards || intent == Intent::OpenShop;
        if (meta && !betweenLevels_) return 0;
        switch (intent) {
            case Intent::Upgrade:
                return 7;
            case Intent::FreeChest:
                return 6;
            case Intent::BuyChest:
                return 5;
            case Intent::Card:
                return visited(*current) ? 0 : 5;
            case Intent::OpenCards:
                return visited(*current) ? 0 : 4;
            case Intent::OpenShop:
                // Only with gems enough for the cheapest chest of the shop.
                return visited(*current) || view_.gems < kCheapestChest ? 0 : 4;
            case Intent::CloseScreen:
                return 4;
            case Intent::Next:
                return 3;
            case Intent::Start:
                return 2;
            case Intent::Unknown:
                return view_.joystick ? 0 : 1;  // play is covered and nothing else is on offer
            default:
                return 0;
        }
    };
    SeenButton* best = nullptr;
    int bestRank = 0;
    Intent bestIntent = Intent::Unknown;
    for (const ScreenView::Button& b : view_.buttons) {
        SeenButton* s = nullptr;
        for (SeenButton& e : seen_)
            if (e.button == b.button) s = &e;
        if (!s || s->tapped || now - s->since < settings_.readSeconds) continue;
        Intent intent = ReadIntent(b, view_.playerAfloat);
        current = &b;
        int r = rank(intent);
        // What a tutorial points at is what a newcomer presses, whatever it says; never a sale.
        if (b.pointedAt && !b.sells) {
            intent = Intent::Next;
            r = 7;
        }
        // Afloat, the stick gone for long and nothing else to tap: play is stuck behind a panel,
        // and the restart is the way out a person would take.
        if (view_.playerAfloat && !view_.joystick &&
            now - stickGoneSince_ > settings_.stuckBehindPanelSeconds &&
            ReadIntent(b, false) == Intent::Restart) {
            intent = Intent::Restart;
            r = 1;
        }
        if (r > bestRank) {
            best = s;
            bestRank = r;
            bestIntent = intent;
        }
    }
    if (!best) return false;
    for (const ScreenView::Button& b : view_.buttons)
        if (b.button == best->button &&
            (bestIntent == Intent::Card || bestIntent == Intent::OpenCards || bestIntent == Intent::OpenShop))
            visited_.push_back(b.name);
    best->tapped = true;
    lastTap_ = now;
    Release();
    if (!best->button->Click()) return false;
    ++tally_.taps;
    if (bestIntent == Intent::Advert) {
        advertTappedAt_ = now;
        ++tally_.advertsWatched;
    }
    if (bestIntent == Intent::Restart) ++tally_.restarts;
    if (bestIntent == Intent::FreeChest) ++tally_.freeChests;
    for (const ScreenView::Button& b : view_.buttons)
        if (b.button == best->button && b.name == "open button") betweenLevels_ = true;
    if (bestIntent == Intent::Upgrade) ++tally_.upgrades;
    if (bestIntent == Intent::BuyChest) ++tally_.chestsBought;
    return true;
}

void Autopilot::Hold(const glm::vec2& input) {
    input_ = input;
    holding_ = true;
    if (view_.joystick) view_.joystick->SetInput(input_);
}

void Autopilot::Release() {
    if (!holding_) return;
    holding_ = false;
    input_ = glm::vec2(0.0f);
    if (view_.joystick) view_.joystick->PointerUp();
}

glm::vec3 Autopilot::WanderPoint() {
    const glm::vec3 from = view_.player.position;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const double angle = NextRandom() * 6.283185307179586;
        const double reach = 20.0 + 30.0 * NextRandom();
        glm::vec3 p = from + glm::vec3(static_cast<float>(std::cos(angle) * reach), 0.0f,
                                       static_cast<float>(std::sin(angle) * reach));
        engine::NavMeshSystem& nav = runtime_.navigation();
        if (!nav.hasMesh()) return p;
        if (auto onWater = nav.SamplePosition(p, 8.0f)) return *onWater;
    }
    return from;
}

glm::vec3 Autopilot::DirectionTo(const glm::vec3& target) {
    const glm::vec3 from = view_.player.position;
    engine::NavMeshSystem& nav = runtime_.navigation();
    pathShort_ = false;
    if (nav.hasMesh()) {
        // Around the islands: toward the first turn of the way there that is not underfoot.
        corners_.clear();
        const engine::NavPathStatus status = nav.FindPath(from, target, corners_);
        // The hull reaches past its centre: a way that ends within it of the goal gets there.
        pathShort_ = status == engine::NavPathStatus::Invalid ||
                     (status == engine::NavPathStatus::Partial && !corners_.empty() &&
                      Flat(corners_.back() - target) > view_.player.radius + 0.5f);
        for (const glm::vec3& c : corners_)
            if (Flat(c - from) > 1.5f) return FlatUnit(c - from);
    }
    return FlatUnit(target - from);
}

bool Autopilot::IsShunned(const void* id, double now) const {
    for (const Shunned& s : shunned_)
        if (s.id == id && s.until > now) return true;
    return false;
}

void Autopilot::Shun(const void* id, double now, double seconds) {
    shunned_.erase(
        std::remove_if(shunned_.begin(), shunned_.end(), [&](const Shunned& s) { return s.until <= now; }),
        shunned_.end());
    shunned_.push_back({id, now + seconds});
}

void Autopilot::ChooseGoal(double now, int health, int damage) {
    const ScreenView::Raft& me = view_.player;
    const glm::vec3 p = me.position;
    auto gap = [&](const ScreenView::Raft& e) { return Flat(e.position - p) - e.radius - me.radius; };

    const ScreenView::Raft* fight = nullptr;
    float fightGap = std::numeric_limits<float>::max();
    std::vector<const ScreenView::Raft*>& threats = threats_;  // kept: a look allocates nothing
    threats.clear();
    for (const ScreenView::Raft& e : view_.enemies) {
        if (ExpectsToWin(health, damage, view_.player, e, settings_.margin)) {
            if (!IsShunned(e.id, now) && gap(e) < fightGap) {
                fight = &e;
                fightGap = gap(e);
            }
        } else {
            threats.push_back(&e);
        }
    }

    const int places = 4 * (me.cells + me.towersAndTents);
    const ScreenView::Pickup* pickup = nullptr;
    float pickupDistance = std::numeric_limits<float>::max();
    const ScreenView::Pickup* current = nullptr;
    for (const ScreenView::Pickup& k : view_.pickups) {
        if ((k.crew && me.crew >= places) || IsShunned(k.id, now)) continue;
        bool guarded = false;
        for (const ScreenView::Raft* t : threats)
            guarded = guarded || Flat(t->position - k.position) < settings_.dangerDistance * 0.8f;
        if (guarded) continue;
        const float d = Flat(k.position - p);
        if (goal_ == Goal::Pickup && k.id == goalId_) current = &k;
        if (d < pickupDistance) {
            pickup = &k;
            pickupDistance = d;
        }
    }
    // Keep going for the piece chosen before unless another is much nearer.
    if (current && Flat(current->position - p) < pickupDistance * 1.3f + 1.0f) {
        pickup = current;
        pickupDistance = Flat(current->position - p);
    }

    auto choose = [&](Goal g, const void* id, const glm::vec3& at) {
        if (g != goal_ || id != goalId_) {
            goalSince_ = now;
            if (g == Goal::Fight) ++tally_.fightsPicked;
        }
        goal_ = g;
        goalId_ = id;
        goalPoint_ = at;
    };

    if (pickup && (pickupDistance < 10.0f + me.radius || !fight)) {
        choose(Goal::Pickup, pickup->id, pickup->position);
        return;
    }
    if (fight) {
        choose(Goal::Fight, fight->id, fight->position);
        return;
    }
    if (!view_.enemies.empty() && now - lastProgress_ > settings_.patienceSeconds) {
        // Nothing left to grow with: take on the raft with the best odds.
        const ScreenView::Raft* weakest = nullptr;
        for (const ScreenView::Raft& e : view_.enemies)
            if (!weakest || e.crew + 3 * e.turrets < weakest->crew + 3 * weakest->turrets) weakest = &e;
        choose(Goal::Fight, weakest->id, weakest->position);
        return;
    }
    for (const ScreenView::Raft* t : threats) {
        if (Flat(t->position - p) < settings_.dangerDistance + 10.0f + t->radius + me.radius) {
            choose(Goal::Flee, nullptr, p);
            return;
        }
    }
    const bool arrived = goal_ == Goal::Wander && Flat(goalPoint_ - p) < 4.0f + me.radius;
    if (goal_ != Goal::Wander || arrived || now - goalSince_ > 15.0) {
        choose(Goal::Wander, nullptr, WanderPoint());
        goalSince_ = now;
    }
}

void Autopilot::Steer(double now) {
    if (!view_.joystick || !view_.playerAfloat) {
        Release();
        return;
    }
    const ScreenView::Raft& me = view_.player;
    // Growing, or a raft gone from the water, is progress.
    if (me.cells != lastCells_ || me.crew != lastCrew_ || view_.enemies.size() < lastEnemies_)
        lastProgress_ = now;
    lastCells_ = me.cells;
    lastCrew_ = me.crew;
    lastEnemies_ = view_.enemies.size();

    // Our numbers as the label shows them (none without a label: then no fight looks safe).
    const int health = view_.playerHealth;
    const int damage = view_.playerDamage;
    ChooseGoal(now, health, damage);

    const glm::vec3 p = me.position;
    // No headway for a while (a shore in the way, a raft that keeps slipping off): try
    // something else. A raft held in a fight stands still on purpose.
    if (Flat(p - anchor_) > 1.5f) {
        anchor_ = p;
        anchoredAt_ = now;
    }
    bool fighting = false;
    for (const ScreenView::Raft& e : view_.enemies)
        fighting = fighting || Flat(e.position - p) - e.radius - me.radius < 1.5f;
    if (fighting) anchoredAt_ = now;
    const bool chasedTooLong = goal_ == Goal::Fight && !fighting && now - goalSince_ > settings_.chaseSeconds;
    if ((holding_ && now - anchoredAt_ > settings_.stuckSeconds) || chasedTooLong) {
        if (goalId_) Shun(goalId_, now, 30.0);
        goal_ = Goal::None;
        goalId_ = nullptr;
        anchoredAt_ = now;
        ChooseGoal(now, health, damage);
    }

    glm::vec3 direction(0.0f);
    if (goal_ == Goal::Flee) {
        for (const ScreenView::Raft& e : view_.enemies) {
            if (ExpectsToWin(health, damage, view_.player, e, settings_.margin)) continue;
            const float d = Flat(p - e.position);
            direction += FlatUnit(p - e.position) * (1.0f / std::max(d, 1.0f));
        }
        direction = FlatUnit(direction);
        // Away from them along the water, not into the shore.
        if (runtime_.navigation().hasMesh() && direction != glm::vec3(0.0f))
            direction = DirectionTo(p + direction * 12.0f);
    } else {
        direction = DirectionTo(goalPoint_);
        if (pathShort_ && goal_ == Goal::Pickup) {
            // Afloat beyond the shore's reach: leave it and go for something else.
            Shun(goalId_, now, 60.0);
            ChooseGoal(now, health, damage);
            direction = DirectionTo(goalPoint_);
        }
        // Keep clear of the rafts it would lose to, unless going for one of them.
        glm::vec3 away(0.0f);
        for (const ScreenView::Raft& e : view_.enemies) {
            if (e.id == goalId_ || ExpectsToWin(health, damage, view_.player, e, settings_.margin)) continue;
            const float d = Flat(p - e.position) - e.radius - me.radius;
            if (d < settings_.dangerDistance)
                away += FlatUnit(p - e.position) * (1.5f * (1.0f - d / settings_.dangerDistance));
        }
        direction = FlatUnit(direction + away);
    }
    if (direction == glm::vec3(0.0f)) {
        Release();
        return;
    }
    Hold(StickFor(p, direction, view_.camera));
}

}  // namespace app
