#pragma once
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {
class Text;
}

/// The coins a chest gives, as a card ("+35"); it remembers where it sits before its first frame.
class CoinCard final : public engine::Behaviour<CoinCard> {
public:
    engine::Text* coinText = nullptr;
    glm::vec2 startPosition{0.0f};

    void Start() override;
    void ActivateCoin(int amount);
    void ResetCard();

    void OnCloned(const engine::CloneMap& map) override;
};
