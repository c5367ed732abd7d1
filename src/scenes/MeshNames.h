#pragma once
#include <span>
#include <string_view>

#include "engine/Bounds.h"

namespace engine {
class MeshLibrary;
}

namespace scenes {

/// The game's own meshes: the names the scenes' renderers give, each with its box in the
/// object's own space. The front end draws each one inside (and filling) its box; the boxes are
/// registered with the runtime's mesh library whenever a scene is built, so that renderer bounds
/// (the raft's hull is measured on its decks) come out the same with a window and without one.
///
/// Meshes that replace a scaled engine shape keep that shape's space ("RaftPlank" is the deck's
/// unit cube, "Island" a cylinder's space, "Projectile" a ball's); the others are in the units of
/// the object they sit on, drawn at scale 1.
class MeshNames {
public:
    // A raft cell: the deck (unit cube, scaled to the cell), a fence along x, the foam at an
    // outer corner (unit ball space, in the deck's space) and the foam skirt under the cell.
    static constexpr const char* kRaftPlank = "RaftPlank";
    static constexpr const char* kFence = "Fence";
    static constexpr const char* kCornerSplash = "CornerSplash";
    static constexpr const char* kWaterSplash = "WaterSplash";

    // The special objects.
    static constexpr const char* kMagnetBody = "MagnetBody";
    static constexpr const char* kMagnetPoles = "MagnetPoles";
    /// The ring on the water that shows the pull range: a unit disc's space, scaled to the range.
    static constexpr const char* kMagnetRange = "MagnetRange";
    static constexpr const char* kFanBase = "FanBase";
    /// The part that turns to the fan's look-at point: the motor, facing +z, with its guard.
    static constexpr const char* kFanEngine = "FanEngine";
    static constexpr const char* kFanPropeller = "FanPropeller";
    static constexpr const char* kTowerFrame = "TowerFrame";
    static constexpr const char* kTowerLookout = "TowerLookout";
    static constexpr const char* kTent = "Tent";
    static constexpr const char* kTentPole = "TentPole";
    static constexpr const char* kTurretBase = "TurretBase";
    // The three turrets differ in shape: a drum with twin guns, a wedge with a long gun and a
    // sight, a dome with a short heavy gun. Heads turn with the rotator; guns point along +z.
    static constexpr const char* kGreenTurretHead = "GreenTurretHead";
    static constexpr const char* kGreenTurretGun = "GreenTurretGun";
    static constexpr const char* kBlueTurretHead = "BlueTurretHead";
    static constexpr const char* kBlueTurretGun = "BlueTurretGun";
    static constexpr const char* kRedTurretHead = "RedTurretHead";
    static constexpr const char* kRedTurretGun = "RedTurretGun";

    // People.
    /// A crew member on a raft, feet 0.12 below the figure's origin, facing +z; the box holds
    /// every pose (lying on its back, the fallen one reaches behind).
    static constexpr const char* kCrew = "Crew";
    /// A turret's gunner, feet 0.24 below the figure's origin (on the deck beside the turret).
    static constexpr const char* kGunner = "Gunner";

    // What floats.
    static constexpr const char* kFloatingPiece = "FloatingPiece";
    static constexpr const char* kMagnetMark = "MagnetMark";
    static constexpr const char* kFanMark = "FanMark";
    static constexpr const char* kTowerMark = "TowerMark";
    static constexpr const char* kTentMark = "TentMark";
    static constexpr const char* kGreenTurretMark = "GreenTurretMark";
    static constexpr const char* kBlueTurretMark = "BlueTurretMark";
    static constexpr const char* kRedTurretMark = "RedTurretMark";
    static constexpr const char* kSwimmer = "Swimmer";
    static constexpr const char* kLifeRing = "LifeRing";
    static constexpr const char* kBarrel = "Barrel";

    // Shots, in a ball's space scaled to the shot: both point along +z.
    static constexpr const char* kProjectile = "Projectile";
    static constexpr const char* kMuzzleFlash = "MuzzleFlash";

    // The map: islands in a cylinder's or a cube's space, scaled to their outline, their rocks (a
    // ball's space) and palms.
    static constexpr const char* kIsland = "Island";
    static constexpr const char* kIslandBlock = "IslandBlock";
    static constexpr const char* kRock = "Rock";
    /// A few palms, at scale 1 (an island's child undoes the island's scale).
    static constexpr const char* kPalms = "Palms";

    struct Entry {
        std::string_view name;
        engine::Bounds bounds;
    };

    /// Every mesh with its box, in a fixed order.
    static std::span<const Entry> All();
    /// The box of `name`, or null for a name that is not one of the game's meshes.
    static const engine::Bounds* Find(std::string_view name);
    /// Gives `library` every box (again: the values never change, so this can run at every build).
    static void Register(engine::MeshLibrary& library);
    /// The small model a floating piece of that kind carries (`SceneStrings::Kind`); null for a
    /// plain piece, which is only a raft.
    static const char* PieceMark(int kind);
};

}  // namespace scenes
