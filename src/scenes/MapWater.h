#pragma once
#include "engine/Component.h"
#include "engine/NavMeshBuildSettings.h"

namespace scenes {

/// The navigation mesh of one map of the level scene. The stage flow shows one map at a time;
/// when this map's object comes on, the runtime's mesh is rebuilt from this map's water and
/// islands, unless it is already this map's (a rebuild takes tens of milliseconds).
class MapWater final : public engine::Behaviour<MapWater> {
public:
    engine::NavMeshBuildSettings settings;

    void OnEnable() override;

    /// Whether the runtime's mesh was built from these settings.
    bool IsBuilt() const;
    /// Builds the mesh unless it is already this map's; false when the build failed.
    bool Build();
};

}  // namespace scenes
