#pragma once
#include "engine/Component.h"

/// The start-up scene's router: sends a new player to the training scene and everyone else to
/// the level scene.
class AwakeSceneLoader final : public engine::Behaviour<AwakeSceneLoader> {
public:
    /// Reloads the record, then loads "Level" once the training is finished, "Training" before.
    void Start() override;
};
