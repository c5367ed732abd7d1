/*
 * Turns the live scenes into a ScreenView in two stages. A survey walks every object of the active
 * and the persistent scene and sorts pointers to those of interest into lists; Read then goes
 * through these lists and reports what is shown at that moment. Read starts a survey itself when
 * the count of scene loads has changed or the second survey is due, and it does so before touching
 * any list, because the pointers belong to the scenes last walked. The caller should pass the same
 * view again, since its button entries are recycled.
 */
#include "app/ScreenReader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "enemy/Enemy.h"
#include "enemy/EnemyUnit.h"
#include "engine/Bounds.h"
#include "engine/Button.h"
#include "engine/PurchaseButton.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/Indicator.h"
#include "meta/StatsCanvas.h"
#include "player/Player.h"
#include "player/Unit.h"
#include "raft/EnemyRaftPart.h"
#include "raft/RaftPart.h"
#include "spawning/FloatingRaft.h"
#include "spawning/FloatingUnit.h"

namespace app {
namespace {

// Into a string kept from the last look, so that reading a caption again costs no allocation.
void AssignLower(std::string& out, std::string_view s) {
    out.assign(s);
    // The cast to unsigned char matters: tolower is undefined for the negative values that bytes
    // outside ASCII can have as plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Lower(std::string_view s) {
    std::string out;
    AssignLower(out, s);
    return out;
}

bool Shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

/// The whole number a label shows, or -1 when it shows none.
int Number(const engine::Text* text) {
    // Takes the first run of digits and ignores what surrounds it: "HP 120/200" gives 120, and
    // "-5" gives 5 because the sign is skipped.
    if (!text || !text->enabled() || !text->gameObject().activeInHierarchy()) return -1;
    const std::string& s = text->text();
    std::size_t i = 0;
    while (i < s.size() && !std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == s.size()) return -1;
    errno = 0;
    const long v = std::strtol(s.c_str() + i, nullptr, 10);
    // Values of a million or more, and those too long for strtol, count as no number.
    return errno == 0 && v >= 0 && v < 1000000 ? static_cast<int>(v) : -1;
}

/// The caption drawn on a button: its label child's text, else the first shown text below it.
void AssignCaption(std::string& out, const engine::GameObject& button) {
    // A label that is hidden or empty does not end the search; the button's own object name is the
    // last resort.
    if (const engine::GameObject* label = button.FindChild("Label"))
        if (const auto* t = label->GetComponent<engine::Text>(); t && Shown(label) && !t->text().empty())
            return AssignLower(out, t->text());
    if (const auto* t = button.GetComponentInChildren<engine::Text>(); t && !t->text().empty())
        return AssignLower(out, t->text());
    AssignLower(out, button.name());
}

// Visits the parent before its children and goes into hidden objects too, so a survey also finds
// what is shown later.
void Walk(engine::GameObject& o, const std::function<void(engine::GameObject&)>& visit) {
    visit(o);
    for (engine::GameObject* child : o.children()) Walk(*child, visit);
}

}  // namespace

void ScreenReader::Survey() {
    const double now = runtime_.time().unscaledTime();
    // The initial count matches no real one, so the first Read surveys. With a load seen at 10.0
    // the next survey is due at 11.0; the one made then, say at 11.2, sets no further time until
    // another load.
    if (surveyedLoads_ != runtime_.sceneLoads()) {
        surveyedLoads_ = runtime_.sceneLoads();
        loadedAt_ = now;
    }
    // Again once what the scene's components make when they start is there; then the scene
    // stays as it is, since nothing is made or unmade while a level runs.
    nextSurvey_ =
        now - loadedAt_ < kSurveySeconds ? loadedAt_ + kSurveySeconds : std::numeric_limits<double>::max();
    // All the lists are emptied together, since they hold bare pointers into scenes that may be
    // gone.
    buttonObjects_.clear();
    buttonMarks_.clear();
    gemTexts_.clear();
    sticks_.clear();
    hints_.clear();
    player_ = {};
    healthLabel_ = damageLabel_ = nullptr;
    enemies_.clear();
    boxes_.clear();
    pieces_.clear();
    floatingCrew_.clear();
    // The active scene goes first, and the first player raft and player label found are kept, so
    // it takes precedence over the persistent scene.
    SurveyScene(runtime_.activeScene());
    SurveyScene(runtime_.persistentScene());
}

void ScreenReader::SurveyScene(engine::Scene& scene) {
    // Serves player and enemy cells alike, as both have the same member names. Empty slots are
    // dropped here, so later loops meet no null crew, turret, tower or tent.
    auto deckOf = [](engine::GameObject& cellObject, const auto& cell) {
        Deck d;
        d.cell = &cellObject;
        d.hull = cellObject.GetComponent<engine::Collider>();
        for (engine::GameObject* u : cell.units)
            if (u) d.crew.push_back(u);
        for (engine::GameObject* u : cell.extraUnits)
            if (u) d.crew.push_back(u);
        for (engine::GameObject* t : {cell.greenTurret, cell.blueTurret, cell.redTurret})
            if (t) d.turrets.push_back(t);
        for (engine::GameObject* t : {cell.tower, cell.tent})
            if (t) d.towersAndTents.push_back(t);
        return d;
    };
    std::vector<const StatsCanvas*> labels;
    for (engine::GameObject* root : scene.roots()) {
        Walk(*root, [&](engine::GameObject& o) {
            if (o.GetComponent<engine::Button>()) {
                buttonObjects_.push_back(&o);
                // Pushed even when null, so that both lists keep the same index for the same
                // button.
                buttonMarks_.push_back(o.FindChild("Sufficient Cards"));
            }
            if (o.name() == "Gems Text")
                if (auto* t = o.GetComponent<engine::Text>()) gemTexts_.push_back(t);
            if (o.GetComponent<engine::Joystick>()) sticks_.push_back(&o);
            // Matches the last four letters, so "Move Hint" counts and "Hint Panel" does not. The
            // RectTransform is required because Read uses it without checking.
            if (const std::string& name = o.name();
                name.size() >= 4 && (name.compare(name.size() - 4, 4, "Hint") == 0 ||
                                     name.compare(name.size() - 4, 4, "hint") == 0) &&
                o.GetComponent<engine::RectTransform>())
                hints_.push_back(&o);
            if (o.GetComponent<FloatingRaft>()) pieces_.push_back(&o);
            if (o.GetComponent<FloatingUnit>()) floatingCrew_.push_back(&o);
            if (o.GetComponent<Player>() && !player_.raft) {
                player_.raft = &o;
                // Hidden cells are gathered as well; Look decides at each reading which of them
                // count.
                Walk(o, [&](engine::GameObject& part) {
                    if (const RaftPart* cell = part.GetComponent<RaftPart>())
                        player_.decks.push_back(deckOf(part, *cell));
                });
            }
            if (const StatsCanvas* label = o.GetComponent<StatsCanvas>()) {
                const Indicator* widget = o.GetComponent<Indicator>();
                if (widget && widget->indicatorType == IndicatorType::BOX)
                    boxes_.push_back(
                        {&o, o.GetComponent<engine::RectTransform>(), label->healthText, label->damageText});
                else
                    labels.push_back(label);
            }
            if (o.GetComponent<Enemy>()) {
                RaftLook look;
                look.raft = &o;
                look.boss = Lower(o.name()).find("boss") != std::string::npos;
                Walk(o, [&](engine::GameObject& part) {
                    if (const EnemyRaftPart* cell = part.GetComponent<EnemyRaftPart>())
                        look.decks.push_back(deckOf(part, *cell));
                });
                enemies_.push_back(std::move(look));
            }
        });
    }
    // The player's label: the one that says so, else the one riding on the player's raft. Other
    // labels (the boxes over enemy rafts) are not the player's.
    const StatsCanvas* mine = nullptr;
    // Runs after the whole scene is walked, since a label may come before the raft it rides on. A
    // label found by its parent does not stop the search: a later one with "player" in its name
    // still replaces it.
    for (const StatsCanvas* label : labels) {
        const engine::GameObject& o = label->gameObject();
        if (Lower(o.name()).find("player") != std::string::npos) {
            mine = label;
            break;
        }
        for (const engine::GameObject* up = &o; up && !mine; up = up->parent())
            if (player_.raft && up == player_.raft) mine = label;
    }
    if (mine && !healthLabel_) {
        healthLabel_ = mine->healthText;
        damageLabel_ = mine->damageText;
    }
}

void ScreenReader::Look(const RaftLook& look, ScreenView::Raft& out) {
    out = {};
    out.id = look.raft;
    out.boss = look.boss;
    bool any = false;
    engine::Bounds box;
    for (const Deck& d : look.decks) {
        if (!Shown(d.cell)) continue;
        // Crew, turrets, towers and tents are counted only on cells that are shown, whatever their
        // own state.
        ++out.cells;
        for (const engine::GameObject* c : d.crew) out.crew += Shown(c) ? 1 : 0;
        for (const engine::GameObject* t : d.turrets) out.turrets += Shown(t) ? 1 : 0;
        for (const engine::GameObject* t : d.towersAndTents) out.towersAndTents += Shown(t) ? 1 : 0;
        engine::Bounds cellBox;
        if (d.hull && d.hull->enabled())
            cellBox = d.hull->bounds();
        else
            cellBox = {d.cell->transform().position(), glm::vec3(0.35f)};
        // The first shown cell sets the box instead of growing it, so the box's starting value
        // never counts.
        if (any)
            box.Encapsulate(cellBox);
        else
            box = cellBox;
        any = true;
    }
    if (!any) box = {look.raft->transform().position(), glm::vec3(0.35f)};
    // The middle of the shown cells, at the height of the raft's own transform. The radius is the
    // larger half side, not the diagonal: extents of 2 by 1 give 2.
    out.position = glm::vec3(box.center.x, look.raft->transform().position().y, box.center.z);
    out.radius = std::max(box.extents.x, box.extents.z);
}

void ScreenReader::ReadBox(const engine::Camera& camera, ScreenView::Raft& raft) const {
    // A box sits where its raft shows on screen: the nearest shown box within a short way of it.
    const glm::vec3 v = camera.WorldToViewportPoint(raft.position);
    // Behind the camera or outside the 0 to 1 viewport there is no place on screen to match a box
    // against.
    if (v.z <= 0.0f || v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) return;
    const Box* best = nullptr;
    // Both the cutoff and the best distance so far, in fractions of the canvas. On a 1000 by 500
    // canvas starting at 0, a box at (520, 250) lies at (0.52, 0.5), which is 0.02 from a raft at
    // (0.5, 0.5) and so matches.
    float bestDistance = 0.04f;
    for (const Box& b : boxes_) {
        if (!b.rect || !Shown(b.object)) continue;
        const engine::RectTransform* root = b.rect;
        while (root->parentRect()) root = root->parentRect();
        const engine::RectTransform::Rect canvas = root->canvasRect();
        if (canvas.size.x <= 0.0f || canvas.size.y <= 0.0f) continue;
        const glm::vec2 at = (b.rect->canvasPosition() - canvas.min) / canvas.size;
        const float d = glm::length(at - glm::vec2(v.x, v.y));
        if (d < bestDistance) {
            best = &b;
            bestDistance = d;
        }
    }
    if (!best) return;
    raft.health = Number(best->health);
    raft.damage = Number(best->damage);
    // Half a reading is dropped, so health and damage are either both known or both -1.
    if (raft.health < 0 || raft.damage < 0) raft.health = raft.damage = -1;
}

void ScreenReader::Read(ScreenView& view) {
    if (surveyedLoads_ != runtime_.sceneLoads() || runtime_.time().unscaledTime() >= nextSurvey_) {
        Survey();
        // An entry for every button the scene has, with room for a caption, made now: later
        // looks only fill them in.
        buttonStock_.reserve(buttonStock_.size() + view.buttons.size() + buttonObjects_.size());
        view.buttons.reserve(buttonObjects_.size());
        // Entries still in the view count too, as they return to the stock below: 3 in stock and 2
        // in the view leave 3 to make for 8 buttons.
        for (std::size_t n = buttonStock_.size() + view.buttons.size(); n < buttonObjects_.size(); ++n) {
            ScreenView::Button& entry = buttonStock_.emplace_back();
            entry.caption.reserve(kCaptionRoom);
            entry.name.reserve(kCaptionRoom);
        }
    }
    view.scene = runtime_.activeSceneName();
    view.camera = engine::Camera::main(runtime_);

    view.joystick = nullptr;
    // The first stick that is enabled and shown wins.
    for (engine::GameObject* o : sticks_) {
        auto* stick = o->GetComponent<engine::Joystick>();
        if (stick && stick->enabled() && Shown(o)) {
            view.joystick = stick;
            break;
        }
    }

    // Entries go back to a stock that keeps their strings' room, and come out of it again: a
    // look at the same buttons allocates nothing.
    for (ScreenView::Button& b : view.buttons) buttonStock_.push_back(std::move(b));
    view.buttons.clear();
    for (std::size_t i = 0; i < buttonObjects_.size(); ++i) {
        engine::GameObject* o = buttonObjects_[i];
        auto* b = o->GetComponent<engine::Button>();
        // Disabled, locked or hidden buttons are left out of the view, so an index there is not an
        // index into buttonObjects_.
        if (!b || !b->enabled() || !b->interactable() || !Shown(o)) continue;
        if (buttonStock_.empty()) buttonStock_.emplace_back();
        view.buttons.push_back(std::move(buttonStock_.back()));
        buttonStock_.pop_back();
        // A recycled entry still holds another button's values, so every field has to be set again
        // here.
        ScreenView::Button& entry = view.buttons.back();
        entry.button = b;
        AssignCaption(entry.caption, *o);
        AssignLower(entry.name, o->name());
        entry.sells = o->GetComponent<engine::PurchaseButton>() != nullptr;
        entry.pointedAt = false;
        // A hint shown with its middle on the button points at it.
        const auto* rect = o->GetComponent<engine::RectTransform>();
        for (const engine::GameObject* h : hints_) {
            if (!rect || !Shown(h)) continue;
            const engine::RectTransform::Rect mark = h->GetComponent<engine::RectTransform>()->canvasRect();
            const glm::vec2 middle = mark.min + mark.size * 0.5f;
            const engine::RectTransform::Rect r = rect->canvasRect();
            if (middle.x >= r.min.x && middle.y >= r.min.y && middle.x <= r.max().x && middle.y <= r.max().y)
                entry.pointedAt = true;
        }
        entry.marked = buttonMarks_[i] && Shown(buttonMarks_[i]);
    }
    // The first shown gem label settles the count, even if it holds no number; -1 means unknown.
    view.gems = -1;
    for (engine::Text* t : gemTexts_)
        if (Shown(&t->gameObject())) {
            view.gems = Number(t);
            break;
        }

    // When the raft is missing or hidden, view.player keeps what an earlier look left in it, so
    // playerAfloat has to be checked first.
    view.playerAfloat = Shown(player_.raft);
    if (view.playerAfloat) Look(player_, view.player);
    view.playerHealth = view.playerAfloat ? Number(healthLabel_) : -1;
    view.playerDamage = view.playerAfloat ? Number(damageLabel_) : -1;

    view.enemies.clear();
    view.enemies.reserve(enemies_.size());
    for (const RaftLook& e : enemies_) {
        if (!Shown(e.raft)) continue;
        view.enemies.emplace_back();
        Look(e, view.enemies.back());
        // Comes after Look, which resets the entry and supplies the position the box is matched
        // to.
        if (view.camera) ReadBox(*view.camera, view.enemies.back());
    }

    view.pickups.clear();
    // The flag tells the two kinds apart: false for floating pieces, true for floating crew.
    view.pickups.reserve(pieces_.size() + floatingCrew_.size());
    for (engine::GameObject* o : pieces_)
        if (Shown(o)) view.pickups.push_back({o->transform().position(), false, o});
    for (engine::GameObject* o : floatingCrew_)
        if (Shown(o)) view.pickups.push_back({o->transform().position(), true, o});
}

}  // namespace app
