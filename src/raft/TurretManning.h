#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/ITurret.h"
#include "engine/GameObject.h"
#include "raft/RaftCell.h"

namespace engine {
class Transform;
}  // namespace engine

/// How a raft sorts its turrets by colour and mans them at the start of a fight. Both sides of
/// a fight use it; they differ only in when a colour's turrets are all manned at once.
///
/// Turret colours travel as "Green", "Blue" and "Red". A manned turret takes two crew members
/// off the deck; the crew left for turrets (C) goes down by two for each.
class TurretManning {
public:
    /// When every turret of a colour (n of them) is manned at once. Otherwise turrets are taken
    /// in list order while their index is below C / 2, with C read afresh after each turret, so
    /// fewer than C / 2 at the start are manned (C = 6 mans 2 of 3).
    enum class AllManned {
        /// 2n < C: the player's raft needs crew to spare.
        WithCrewToSpare,
        /// 2n <= C: enemy rafts man them all with just enough crew.
        WithJustEnoughCrew,
    };

    /// One raft's turrets by colour, and how many of each colour the running fight manned.
    struct Side {
        const std::vector<engine::GameObject*>& green;
        const std::vector<engine::GameObject*>& red;
        const std::vector<engine::GameObject*>& blue;
        int& mannedGreen;
        int& mannedRed;
        int& mannedBlue;
    };

    /// The raft's manning order, in the colours it answers the opponent's with.
    struct Priorities {
        std::string& first;
        std::string& second;
        std::string& third;
    };

    static constexpr std::string_view kGreen = "Green";
    static constexpr std::string_view kBlue = "Blue";
    static constexpr std::string_view kRed = "Red";

    /// The counter colour: "Green" → "Blue", "Red" → "Green", anything else → "Red".
    static std::string_view CalculatePriority(std::string_view colour);
    /// A raft's own order by its turret counts: first the strictly largest (ties Green, Red,
    /// Blue), third the strictly smallest (ties Red, Green, Blue), second the one left.
    static void CheckPriorities(std::size_t green, std::size_t red, std::size_t blue, Priorities out);
    /// Registers a turret by its object's whole name: "GreenTurret", "RedTurret", else blue.
    static void AddNewTurret(engine::GameObject& turret, std::vector<engine::GameObject*>& green,
                             std::vector<engine::GameObject*>& red, std::vector<engine::GameObject*>& blue);
    /// Every turret of the three lists lets its gunners go.
    static void StandDown(const std::vector<engine::GameObject*>& green,
                          const std::vector<engine::GameObject*>& red,
                          const std::vector<engine::GameObject*>& blue);
    /// `count` of `total` turrets as a share; 0 without turrets.
    static float Share(std::size_t count, std::size_t total);

    /// Answers the opponent's order `theirs` (missing entries count as any other colour): the
    /// raft's priorities become the counter colours in that order, and its turrets are manned
    /// colour by colour in that order by `rule`. `manOne(turret)` mans one turret and says
    /// whether it found its two crew members; a turret that did not costs no crew.
    template <class ManOne>
    static void ManAgainst(const std::vector<std::string>& theirs, AllManned rule, Side side,
                           Priorities priorities, int& crewLeft, ManOne&& manOne) {
        auto colour = [&](std::size_t i) {
            return i < theirs.size() ? std::string_view(theirs[i]) : std::string_view();
        };
        priorities.first.assign(CalculatePriority(colour(0)));
        priorities.second.assign(CalculatePriority(colour(1)));
        priorities.third.assign(CalculatePriority(colour(2)));
        for (const std::string* own : {&priorities.first, &priorities.second, &priorities.third}) {
            if (*own == kGreen)
                ManColour(side.green, rule, crewLeft, side.mannedGreen, manOne);
            else if (*own == kBlue)
                ManColour(side.blue, rule, crewLeft, side.mannedBlue, manOne);
            else
                ManColour(side.red, rule, crewLeft, side.mannedRed, manOne);
        }
    }

    /// Mans one colour's `turrets` by `rule`, counting each manned one in `manned`.
    template <class ManOne>
    static void ManColour(const std::vector<engine::GameObject*>& turrets, AllManned rule, int& crewLeft,
                          int& manned, ManOne&& manOne) {
        const int n = static_cast<int>(turrets.size());
        if (n == 0) return;
        const bool all = rule == AllManned::WithCrewToSpare ? 2 * n < crewLeft : 2 * n <= crewLeft;
        for (int i = 0; i < n && (all || i < crewLeft / 2); ++i) {
            if (!manOne(*turrets[static_cast<std::size_t>(i)])) continue;
            crewLeft -= 2;
            ++manned;
        }
    }

    /// The first two crew members on the active `cells` (in cell and slot order) whose `Crew`
    /// is not playing its death, hidden and handed to `gun` to fire at `target`. False, and
    /// nobody hidden, with fewer than two on deck.
    template <class Crew>
    static bool TakeGunners(ITurret& gun, const std::vector<engine::GameObject*>& cells,
                            const engine::Transform& target) {
        engine::GameObject* crew[2] = {nullptr, nullptr};
        int found = 0;
        for (engine::GameObject* cellObject : cells) {
            const RaftCell* cell = IsOn(cellObject) ? cellObject->GetComponent<RaftCell>() : nullptr;
            if (!cell) continue;
            for (engine::GameObject* slot : cell->units) {
                if (!IsOn(slot)) continue;
                // A crew member playing its death is on its way overboard and mans nothing.
                if (const Crew* unit = slot->GetComponent<Crew>(); unit && unit->Died()) continue;
                crew[found++] = slot;
                if (found == 2) break;
            }
            if (found == 2) break;
        }
        if (found < 2) return false;
        crew[0]->SetActive(false);
        crew[1]->SetActive(false);
        gun.TurnOnGunner(*crew[0], *crew[1], target);
        return true;
    }

private:
    static bool IsOn(const engine::GameObject* object) { return object && object->activeSelf(); }
};
