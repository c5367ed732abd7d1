#pragma once
#include <vector>

#include "engine/Component.h"

namespace scenes {

class DemoBuoy;

/// Sounds its horn on a repeating delayed call and turns the tide once, on a delayed call
/// by name, which speeds the buoys up.
class DemoHarbour final : public engine::Behaviour<DemoHarbour> {
public:
    const engine::OperationTable& Operations() const override;
    void Start() override;
    void Horn();
    void Tide();
    void OnCloned(const engine::CloneMap& map) override;

    std::vector<DemoBuoy*> buoys;
    int horns = 0;
};

}  // namespace scenes
