#include "engine/AnimationSystem.h"

namespace engine {

void AnimationSystem::Advance(float) { (void)runtime_; }

}  // namespace engine
