#pragma once
#include "engine/Component.h"

namespace scenes {

/// Reports what passes through its trigger box.
class DemoGate final : public engine::Behaviour<DemoGate> {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace scenes
