#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace scenes {

/// The shop tutorial, "Shop Tutorial", played once after the green turret's tutorial: the level
/// scene's chest and card screens (`MetaScreens`, from data/chests.xml), with the standard chest
/// granted and open at the start, a hint box and a line leading the player to open it, reveal its
/// cards and upgrade the card it filled, and a finish panel whose control leaves through the scene
/// manager (which marks the shop tutorial done and loads "Level").
///
/// Paths, from "Canvas": the meta screens' (see `MetaScreens`), "Shop Hint" (the box over the
/// control to press) and "Shop Line" with "Line Text", "Finish Panel/Continue Button",
/// "Tutorial Bar/Skip Button".
class ShopTutorialScene {
public:
    static constexpr const char* kName = "Shop Tutorial";
    /// Builds from the data in `dataDir`; a mistake in the data is logged as one line and leaves
    /// the scene empty.
    static void Build(engine::Scene& scene, const std::string& dataDir);
};

}  // namespace scenes
