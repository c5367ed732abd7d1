#include "engine/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(float) { (void)runtime_; }

}  // namespace engine
