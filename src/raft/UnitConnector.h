#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class ObjectPool;
class RaftPart;

/// Wires the crew slots of a raft template for the fight, once when it is enabled, then it
/// switches itself off. For each cell of `rafts` in list order, each slot of its `units` and then
/// of its `extraUnits`: each of the slot's two character models gets the animation-event receiver
/// (`UnitAnimationController`) on the object of its animator, which lists the guns found below the
/// character, and every such gun fires from `pool`. Running again adds nothing twice.
class UnitConnector final : public engine::Behaviour<UnitConnector> {
public:
    /// The cells to prepare. Scene value.
    std::vector<RaftPart*> rafts;
    /// The projectiles the crew fire. Scene value.
    ObjectPool* pool = nullptr;

    void OnEnable() override { Connect(); }
    void OnCloned(const engine::CloneMap& map) override;

    void Connect();

private:
    void ConnectSlot(engine::GameObject& slot);
    void ConnectCharacter(engine::GameObject& character);
};
