#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class RaftPart;

/// Gives every crew slot and extra crew slot of the listed cells a crew figure: a copy of the
/// figure template under the slot, named "Character2", the name by which a knocked-off crew
/// member's figure finds its resting spot. A slot whose crew member has no second character yet
/// takes the new figure as that character, so that crew of the second kind show it.
///
/// Scene builders call `GoThorughRafts` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the creator switches itself off.
class NewUnitCreator final : public engine::Behaviour<NewUnitCreator> {
public:
    // Scene values.
    std::vector<RaftPart*> rafts;
    engine::GameObject* characterTemplate = nullptr;

    void OnEnable() override { GoThorughRafts(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// For every cell in list order its crew slots, then its extra slots; then the creator
    /// switches itself off. Later calls change nothing.
    void GoThorughRafts();
    /// One figure in each of the cell's crew slots, in slot order.
    void GoThroughUnits(RaftPart& cell);
    /// One figure in each of the cell's extra slots, in slot order.
    void GoThroughExtraUnits(RaftPart& cell);

private:
    void AddCharacter(engine::GameObject& slot);
    bool done_ = false;
};
