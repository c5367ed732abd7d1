#pragma once
#include "engine/Component.h"

/// Restarts the current scene from a control or an animation event, without saving.
class Dummy final : public engine::Behaviour<Dummy> {
public:
    /// Loads the active scene again by its name, at the end of the frame.
    void ReloadLevel();

    const engine::OperationTable& Operations() const override;
};
