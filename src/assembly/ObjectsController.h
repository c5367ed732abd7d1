#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
}  // namespace engine

class RaftObject;

/// Lights up the unlocked entries of a screen's list of raft objects each time the screen is
/// enabled, from the number of unlocked card kinds in the saved record: the first entry from 2
/// kinds on, the second from 3, the third from 5, the fourth from 6. It only turns entries on.
class ObjectsController final : public engine::Behaviour<ObjectsController> {
public:
    // Scene values.
    std::vector<RaftObject*> raftObjects;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;
};
