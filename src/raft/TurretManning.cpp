/*
 * Ranks turret colours by count, files turrets by colour and releases gunners. It keeps no state
 * between calls: the lists and the result strings belong to the caller.
 */
#include "raft/TurretManning.h"

#include <algorithm>

// The answers form a cycle, so three different colours get three different counters.
std::string_view TurretManning::CalculatePriority(std::string_view colour) {
    if (colour == kGreen) return kBlue;
    if (colour == kRed) return kGreen;
    return kRed;
}

void TurretManning::CheckPriorities(std::size_t green, std::size_t red, std::size_t blue, Priorities out) {
    const std::size_t g = green, r = red, b = blue;
    // Green 2, red 2, blue 1 gives Green first, Blue third and Red second. Three equal counts give
    // Green first and Red third, so the two never coincide and one colour is always left for
    // second.
    const std::string_view first = b > std::max(g, r) ? kBlue : r > g ? kRed : kGreen;
    const std::string_view third = b < std::min(g, r) ? kBlue : g < r ? kGreen : kRed;
    std::string_view second = kGreen;
    for (std::string_view c : {kGreen, kRed, kBlue}) {
        if (c != first && c != third) {
            second = c;
            break;
        }
    }
    out.first.assign(first);
    out.second.assign(second);
    out.third.assign(third);
}

void TurretManning::AddNewTurret(engine::GameObject& turret, std::vector<engine::GameObject*>& green,
                                 std::vector<engine::GameObject*>& red,
                                 std::vector<engine::GameObject*>& blue) {
    if (turret.name() == "GreenTurret")
        green.push_back(&turret);
    else if (turret.name() == "RedTurret")
        red.push_back(&turret);
    else
        blue.push_back(&turret);
}

void TurretManning::StandDown(const std::vector<engine::GameObject*>& green,
                              const std::vector<engine::GameObject*>& red,
                              const std::vector<engine::GameObject*>& blue) {
    for (const auto* list : {&green, &red, &blue})
        for (engine::GameObject* turret : *list)
            if (ITurret* gun = turret->GetComponent<ITurret>()) gun->TurnOffGunners();
}

float TurretManning::Share(std::size_t count, std::size_t total) {
    // Without the zero test, 0 / 0 in floating point would give NaN.
    return total == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(total);
}
