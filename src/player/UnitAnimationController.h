#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class AnimatorController;
class CloneMap;
class Log;
}  // namespace engine

class ProjectileSpawner;

/// The animation events of one crew character model, on the object of its animator: the shot of
/// the firing clip fires the character's guns, and the end of the death clip takes the crew member
/// overboard. A player crew member (on the crew layer) drops a floating unit into the water where
/// it fell, which its raft records; an enemy one only leaves its slot.
class UnitAnimationController final : public engine::Behaviour<UnitAnimationController> {
public:
    /// The physics layer of the player's crew characters.
    static constexpr int kPlayerCrewLayer = 6;
    /// The water a fallen crew member can land in, in world x and z.
    static constexpr float kMinX = -99.0f;
    static constexpr float kMaxX = 47.0f;
    static constexpr float kMinZ = -89.0f;
    static constexpr float kMaxZ = 54.0f;

    /// The character's guns, fired in list order. Template value; `UnitConnector` lists the guns
    /// it finds below the character.
    std::vector<ProjectileSpawner*> guns;

    const engine::OperationTable& Operations() const override;
    /// The character goes back to the centre of its slot.
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Animation event "Fire": one shot from every gun in list order.
    void Fire();
    /// The first gun, or null.
    ProjectileSpawner* GetGun() const { return guns.empty() ? nullptr : guns.front(); }
    /// Animation event "SpawnNewUnit" at the end of the death clip: a player character drops a
    /// floating unit at its place (held inside the water), the character goes back to its pose,
    /// the crew member leaves its slot, and the raft records the dropped unit.
    void SpawnNewUnit();

    /// Seconds of one firing loop, and when in it the guns fire; length of the death clip.
    static constexpr float kFiringLoop = 0.5f;
    static constexpr float kShotTime = 0.25f;
    static constexpr float kDeathLength = 1.0f;
    /// The crew's animation: "Idle" until the start trigger, then "Firing", a loop that fires the
    /// guns once a turn, until the stop trigger; "GoToDie" from any state plays "Dead" once, whose
    /// end takes the crew member overboard. Pass the StringManager's trigger names.
    static std::shared_ptr<const engine::AnimatorController> CrewController(std::string_view startTrigger,
                                                                            std::string_view stopTrigger,
                                                                            engine::Log& log);
};
