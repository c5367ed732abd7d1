#include "scenes/MeshNames.h"

#include "engine/MeshLibrary.h"
#include "scenes/SceneStrings.h"

namespace scenes {
namespace {

using M = MeshNames;

MeshNames::Entry Box(std::string_view name, glm::vec3 min, glm::vec3 max) {
    return {name, engine::Bounds::FromMinMax(min, max)};
}

// The boxes, in the object's own space. Where a comment gives sizes in the world, they are at
// the scale the scenes draw the object with.
std::span<const MeshNames::Entry> Table() {
    static const MeshNames::Entry table[] = {
        // The deck fills the cell's unit cube exactly: the raft's hull is measured on it.
        Box(M::kRaftPlank, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}),
        // 0.66 long, from the deck's top (0.08 below the rail's centre) to the top rail.
        Box(M::kFence, {-0.33f, -0.08f, -0.02f}, {0.33f, 0.05f, 0.02f}),
        // In the deck's space (0.204 x 0.036 x 0.204 a unit): spray from the waterline upward.
        Box(M::kCornerSplash, {-0.5f, 1.0f, -0.5f}, {0.5f, 2.4f, 0.5f}),
        // In the splash's space (0.75 x 0.01 x 0.75 a unit), which sits 0.377 above its cell: a
        // band of foam down at the waterline, reaching 0.43 out from the cell's middle.
        Box(M::kWaterSplash, {-0.5733f, -34.5f, -0.5733f}, {0.5733f, -33.7f, 0.5733f}),

        Box(M::kMagnetBody, {-0.06f, -0.12f, -0.17f}, {0.06f, 0.18f, 0.17f}),
        Box(M::kMagnetPoles, {-0.066f, 0.06f, -0.175f}, {0.066f, 0.14f, 0.175f}),
        // In the marker's space (0.005 high a unit, at the magnet's foot): down on the water.
        Box(M::kMagnetRange, {-0.5f, -4.5f, -0.5f}, {0.5f, -3.5f, 0.5f}),
        Box(M::kFanBase, {-0.15f, -0.04f, -0.15f}, {0.15f, 0.13f, 0.15f}),
        Box(M::kFanEngine, {-0.19f, -0.19f, -0.17f}, {0.19f, 0.19f, 0.12f}),
        Box(M::kFanPropeller, {-0.097f, -0.145f, -0.02f}, {0.155f, 0.145f, 0.02f}),
        Box(M::kTowerFrame, {-0.168f, -0.292f, -0.166f}, {0.171f, 0.352f, 0.166f}),
        Box(M::kTowerLookout, {-0.2f, -0.05f, -0.2f}, {0.2f, 0.4f, 0.2f}),
        Box(M::kTent, {-0.23f, -0.12f, -0.24f}, {0.23f, 0.212f, 0.24f}),
        Box(M::kTentPole, {-0.012f, -0.06f, -0.01f}, {0.012f, 0.17f, 0.12f}),
        Box(M::kTurretBase, {-0.203f, -0.06f, -0.203f}, {0.203f, 0.06f, 0.203f}),
        Box(M::kGreenTurretHead, {-0.14f, -0.09f, -0.133f}, {0.14f, 0.08f, 0.14f}),
        Box(M::kGreenTurretGun, {-0.07f, -0.03f, -0.25f}, {0.07f, 0.03f, 0.19f}),
        Box(M::kBlueTurretHead, {-0.13f, -0.09f, -0.16f}, {0.13f, 0.13f, 0.14f}),
        Box(M::kBlueTurretGun, {-0.045f, -0.04f, -0.25f}, {0.045f, 0.04f, 0.22f}),
        Box(M::kRedTurretHead, {-0.164f, -0.09f, -0.164f}, {0.164f, 0.1f, 0.164f}),
        Box(M::kRedTurretGun, {-0.071f, -0.075f, -0.25f}, {0.071f, 0.075f, 0.17f}),

        Box(M::kCrew, {-0.093f, -0.12f, -0.391f}, {0.092f, 0.251f, 0.188f}),
        Box(M::kGunner, {-0.094f, -0.24f, -0.056f}, {0.092f, 0.112f, 0.161f}),

        Box(M::kFloatingPiece, {-0.3f, -0.05f, -0.3f}, {0.3f, 0.05f, 0.3f}),
        Box(M::kMagnetMark, {-0.046f, -0.07f, -0.123f}, {0.046f, 0.196f, 0.123f}),
        Box(M::kFanMark, {-0.133f, -0.07f, -0.118f}, {0.133f, 0.21f, 0.105f}),
        Box(M::kTowerMark, {-0.077f, -0.07f, -0.077f}, {0.077f, 0.298f, 0.077f}),
        Box(M::kTentMark, {-0.138f, -0.07f, -0.144f}, {0.138f, 0.236f, 0.144f}),
        Box(M::kGreenTurretMark, {-0.122f, -0.07f, -0.122f}, {0.122f, 0.098f, 0.264f}),
        Box(M::kBlueTurretMark, {-0.122f, -0.07f, -0.122f}, {0.122f, 0.128f, 0.282f}),
        Box(M::kRedTurretMark, {-0.122f, -0.07f, -0.122f}, {0.122f, 0.11f, 0.252f}),
        Box(M::kSwimmer, {-0.097f, -0.156f, -0.056f}, {0.128f, 0.13f, 0.056f}),
        Box(M::kLifeRing, {-0.2f, -0.035f, -0.2f}, {0.2f, 0.035f, 0.2f}),
        Box(M::kBarrel, {-0.209f, -0.27f, -0.209f}, {0.209f, 0.27f, 0.209f}),

        Box(M::kProjectile, {-0.433f, -0.5f, -1.1f}, {0.433f, 0.5f, 1.1f}),
        Box(M::kMuzzleFlash, {-0.424f, -0.424f, -0.3f}, {0.424f, 0.424f, 1.3f}),

        Box(M::kIsland, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}),
        Box(M::kIslandBlock, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}),
        Box(M::kRock, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}),
        Box(M::kPalms, {-1.682f, -0.005f, -1.768f}, {1.396f, 2.38f, 1.735f}),
    };
    return table;
}

}  // namespace

std::span<const MeshNames::Entry> MeshNames::All() {
    return Table();
}

const engine::Bounds* MeshNames::Find(std::string_view name) {
    for (const Entry& e : Table())
        if (e.name == name) return &e.bounds;
    return nullptr;
}

void MeshNames::Register(engine::MeshLibrary& library) {
    for (const Entry& e : Table()) library.Register(e.name, e.bounds);
}

const char* MeshNames::PieceMark(int kind) {
    switch (kind) {
        case SceneStrings::Magnet:
            return kMagnetMark;
        case SceneStrings::Fan:
            return kFanMark;
        case SceneStrings::Tower:
            return kTowerMark;
        case SceneStrings::Tent:
            return kTentMark;
        case SceneStrings::GreenTurret:
            return kGreenTurretMark;
        case SceneStrings::BlueTurret:
            return kBlueTurretMark;
        case SceneStrings::RedTurret:
            return kRedTurretMark;
        default:
            return nullptr;
    }
}

}  // namespace scenes
