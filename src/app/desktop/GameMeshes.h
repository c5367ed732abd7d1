#pragma once
namespace app {

class MeshCatalog;

/// The game's own meshes, built in code: raft decks, fences and foam, the special objects, the
/// turrets' heads and guns, crew and gunners with their poses, what floats, shots and islands.
/// Each is fitted to its box in `scenes::MeshNames`, the box the engine measures renderers by,
/// so what is drawn is what the game measures.
class GameMeshes {
public:
    /// Registers every mesh, every pose ("Crew@Walk", "Crew@Walk#1"...: the crew's and gunners'
    /// animator states, the turret guns' recoil) and the draw-time motion of what floats and spins.
    static void Register(MeshCatalog& catalog);
};

}  // namespace app
