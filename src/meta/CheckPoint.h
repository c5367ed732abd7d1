#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
}

/// One stage marker on a result panel: complete, not yet played, or failed.
class CheckPoint final : public engine::Behaviour<CheckPoint> {
public:
    engine::Image* m_image = nullptr;
    std::string complete;
    std::string incomplete;
    std::string failed;

    void CompleteChekpoint();
    void ResetChekpoint();
    void FailCheckpoint();

    void OnCloned(const engine::CloneMap& map) override;
};
