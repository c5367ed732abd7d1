/*
 * Turns drops in raft health into flashes, splinters and floating numbers. LateUpdate passes each
 * raft's health to Watch, which compares it with the last value seen, and a drop goes on to Hit,
 * which claims entries from fixed pools. The same LateUpdate then lets EndFlashes restore decks
 * whose time is up and PlaceNumbers move, fade and retire the numbers. Start must run first,
 * because it sizes the arrays that are indexed in step with enemies and numbers.
 */
#include "meta/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "enemy/Enemy.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "player/Player.h"

namespace {

// The struck cell: the shown one nearest the side the hit came from.
engine::GameObject* StruckCell(const std::vector<engine::GameObject*>& cells, const glm::vec3& from) {
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::GameObject* cell : cells) {
        if (!cell || !cell->activeInHierarchy()) continue;
        const glm::vec3 d = cell->transform().position() - from;
        // Height is left out, so only the distance across the water counts; on a tie the earlier
        // cell stays.
        const float distance = d.x * d.x + d.z * d.z;
        if (distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

// Null when the cell has no Deck child or that child has no renderer; Hit then skips the flash but
// still shows splinters and the number.
engine::MeshRenderer* DeckOf(engine::GameObject& cell) {
    if (engine::GameObject* deck = cell.FindChild("Deck"))
        if (auto* r = deck->GetComponent<engine::MeshRenderer>()) return r;
    return nullptr;
}

}  // namespace

// Slot 0 of healths_ is the player's raft and slot i + 1 is enemies[i], so three enemies need four
// slots. The lowest int marks a raft whose health has not been seen yet.
void HitFeedback::Start() {
    // One remembered health per raft, and one slot per number: sized here, before play.
    healths_.assign(enemies.size() + 1, std::numeric_limits<int>::min());
    afloat_.assign(enemies.size(), 0);
    lastAt_.assign(enemies.size(), glm::vec3(0.0f));
    lastCells_.assign(enemies.size(), 0);
    shown_.assign(numbers.size(), Number{});
    for (engine::Text* t : numbers)
        if (t) t->gameObject().SetActive(false);
}

// The caller's slot in healths_ is updated on every call, so a drop is reported once: 20 then 14
// gives a hit of 6, and 14 again gives none.
void HitFeedback::Watch(int& last, int health, const std::vector<engine::GameObject*>& cells,
                        const glm::vec3& from, bool playersRaft) {
    // The first look, a raft come back from the pool or healed: only remembered.
    if (last != std::numeric_limits<int>::min() && health < last) Hit(cells, from, last - health, playersRaft);
    last = health;
}

void HitFeedback::LateUpdate() {
    const double now = runtime().time().time();
    if (player && player->gameObject().activeInHierarchy()) {
        // The player's raft is struck from the nearest enemy raft on the water.
        glm::vec3 from = player->Transform().position();
        float nearest = std::numeric_limits<float>::max();
        for (Enemy* e : enemies) {
            if (!e || !e->gameObject().activeInHierarchy()) continue;
            const glm::vec3 d = e->Transform().position() - player->Transform().position();
            if (glm::dot(d, d) < nearest) {
                nearest = glm::dot(d, d);
                from = e->Transform().position();
            }
        }
        Watch(healths_[0], player->Health(), player->raftParts, from, true);
    }
    for (std::size_t i = 0; i < enemies.size() && i + 1 < healths_.size(); ++i) {
        Enemy* e = enemies[i];
        if (!e) continue;
        if (!e->gameObject().activeInHierarchy()) {
            // Sunk this frame: it breaks apart where it was.
            // (Its health may be set again as it goes back to the pool: the last seen counts too.)
            const int last = healths_[i + 1];
            if (afloat_[i] && (e->Health() <= 0 || (last != std::numeric_limits<int>::min() && last <= 0)))
                BreakApart(lastAt_[i], lastCells_[i]);
            afloat_[i] = 0;
            // Forgetting the health keeps the raft's next appearance, perhaps with less health,
            // from counting as a hit. Clearing afloat_ likewise limits the break-up to one burst.
            healths_[i + 1] = std::numeric_limits<int>::min();
            continue;
        }
        afloat_[i] = 1;
        lastAt_[i] = e->Transform().position();
        lastCells_[i] = e->NumberOfParts();
        const glm::vec3 from = player ? player->Transform().position() : e->Transform().position();
        Watch(healths_[i + 1], e->Health(), e->raftParts, from, false);
    }
    EndFlashes(now, false);
    PlaceNumbers(now);
}

void HitFeedback::Hit(const std::vector<engine::GameObject*>& cells, const glm::vec3& from, int amount,
                      bool playersRaft) {
    engine::GameObject* cell = StruckCell(cells, from);
    if (!cell || amount <= 0) return;
    const double now = runtime().time().time();
    const glm::vec3 at = cell->transform().position();

    // The deck flashes; a flash already on that deck starts again.
    if (engine::MeshRenderer* deck = DeckOf(*cell); deck && flash) {
        Flash* slot = nullptr;
        // A slot already holding this deck is looked for first: the deck now wears the flash
        // material, and saving that as its own look would leave it flashing for good.
        for (Flash& f : flashes_)
            if (f.deck == deck) slot = &f;
        if (!slot) {
            slot = &flashes_[nextFlash_];
            nextFlash_ = (nextFlash_ + 1) % flashes_.size();
            // The slot next in turn may still be flashing another deck, which gets its material
            // back before the slot forgets it.
            if (slot->deck && slot->was) slot->deck->SetSharedMaterial(slot->was);
            slot->deck = deck;
            slot->was = deck->sharedMaterial();
            deck->SetSharedMaterial(flash);
        }
        slot->since = now;
    }
    if (!splinters.empty()) {
        engine::ParticleSystem* burst = splinters[nextSplinter_];
        nextSplinter_ = (nextSplinter_ + 1) % splinters.size();
        if (burst) {
            burst->transform().SetPosition(at + glm::vec3(0.0f, 0.25f, 0.0f));
            burst->Play();
        }
    }
    if (!numbers.empty()) {
        // A young number of this raft counts the hit; otherwise the next number in turn shows it.
        const void* raft = &cells;
        for (std::size_t k = 0; k < shown_.size(); ++k) {
            Number& n = shown_[k];
            // An added hit does not renew the start time, so the window runs from the first one:
            // losses of 5 at 0 s and 3 at 0.2 s show as -8, while one at 0.4 s gets a new number.
            if (n.raft != raft || n.since < 0.0 || now - n.since > kAddUpSeconds || !numbers[k]) continue;
            n.total += amount;
            numbers[k]->SetText("-" + std::to_string(n.total));
            return;
        }
        const std::size_t k = nextNumber_;
        nextNumber_ = (nextNumber_ + 1) % numbers.size();
        if (engine::Text* text = numbers[k]) {
            text->SetText("-" + std::to_string(amount));
            // Slots 0, 1 and 2 stand at -70, 0 and 70 canvas units, and slot 3 is back at -70.
            const float across = kNumberSpread * static_cast<float>(static_cast<int>(k % 3) - 1);
            shown_[k] = {at + glm::vec3(0.0f, 0.8f, 0.0f), now, playersRaft ? playerLoss : enemyLoss, across, raft,
                         amount};
            text->gameObject().SetActive(true);
        }
    }
}

void HitFeedback::BreakApart(const glm::vec3& at, int cells) {
    // Also keeps the modulo below from dividing by zero.
    if (splinters.empty()) return;
    // One burst in the middle, the rest round it over the raft's size.
    const float radius = 0.35f * std::sqrt(static_cast<float>(std::max(cells, 1)));
    for (std::size_t k = 0; k < splinters.size(); ++k) {
        engine::ParticleSystem* burst = splinters[nextSplinter_];
        nextSplinter_ = (nextSplinter_ + 1) % splinters.size();
        if (!burst) continue;
        // The constant is a full turn in radians: with five bursts, numbers 1 to 4 stand at 72,
        // 144, 216 and 288 degrees.
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(splinters.size());
        const glm::vec3 off = k == 0 ? glm::vec3(0.0f) : radius * glm::vec3(std::cos(a), 0.0f, std::sin(a));
        burst->transform().SetPosition(at + off + glm::vec3(0.0f, 0.1f, 0.0f));
        burst->Play();
    }
}

void HitFeedback::EndFlashes(double now, bool all) {
    for (Flash& f : flashes_) {
        // With `all` set the age is ignored, which is why OnDisable can pass 0 as the time.
        if (!f.deck || (!all && now - f.since < kFlashSeconds)) continue;
        f.deck->SetSharedMaterial(f.was);
        f.deck = nullptr;
        f.was.reset();
    }
}

void HitFeedback::PlaceNumbers(double now) {
    engine::Camera* camera = engine::Camera::main(runtime());
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        engine::Text* text = numbers[k];
        Number& n = shown_[k];
        if (!text || n.since < 0.0) continue;
        const float age = static_cast<float>(now - n.since);
        engine::RectTransform* rect = text->gameObject().GetComponent<engine::RectTransform>();
        const glm::vec3 p = camera ? camera->WorldToScreenPoint(n.at) : glm::vec3(0.0f);
        if (age >= kNumberSeconds || !rect || !camera || p.z <= 0.0f) {
            // A negative start time marks the slot as free, which also keeps Hit from adding to a
            // hidden number.
            n.since = -1.0;
            text->gameObject().SetActive(false);
            continue;
        }
        // Pops in a little large, rises, and fades over its last half.
        const float share = age / kNumberSeconds;
        // The scale is 1.5 at the start, 1.25 at 0.06 s and 1 from 0.12 s on.
        const float pop = age < 0.12f ? 1.5f - 0.5f * age / 0.12f : 1.0f;
        engine::Color c = n.color;
        // Opaque for the first 0.45 s, then falling evenly: at three quarters of the time alpha is
        // 0.5.
        c.a = share < 0.5f ? 1.0f : 1.0f - (share - 0.5f) * 2.0f;
        text->SetColor(c);
        text->transform().SetLocalScale(glm::vec3(pop));
        engine::RectTransform* root = rect;
        while (engine::RectTransform* up = root->parentRect()) root = up;
        const engine::RectTransform::Rect canvas = root->canvasRect();
        // Pixels become a share of the screen and then of the topmost rect, so the place holds
        // when pixels and canvas units differ: mid-screen lands mid-canvas.
        const glm::vec2 screenShare{p.x / static_cast<float>(camera->pixelWidth()),
                                    p.y / static_cast<float>(camera->pixelHeight())};
        rect->SetCanvasPosition(canvas.min + screenShare * canvas.size + glm::vec2(n.across, kNumberRise * share));
    }
}
