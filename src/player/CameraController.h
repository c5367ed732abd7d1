#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class VirtualCamera;
}  // namespace engine

/// Pulls the view back in steps as the raft grows past listed cells, and shows the battle view
/// during a fight. The view only ever climbs, from level 1 up to level 5, and may skip levels;
/// lower views keep their raised priorities and the highest one shows.
class CameraController final : public engine::Behaviour<CameraController> {
public:
    /// Priorities of the level views 2 to 5; the battle view is above them in a fight, below otherwise.
    static constexpr int kLevelPriorityBase = 9;  // level n gets 9 + n
    static constexpr int kBattleOnPriority = 20;
    static constexpr int kBattleOffPriority = 5;

    /// Cell numbers (as in the cells' names) whose attachment moves the view to that level.
    std::vector<std::string> level2;
    std::vector<std::string> level3;
    std::vector<std::string> level4;
    std::vector<std::string> level5;
    int currentCameraLevel = 1;
    engine::VirtualCamera* camLevel2 = nullptr;
    engine::VirtualCamera* camLevel3 = nullptr;
    engine::VirtualCamera* camLevel4 = nullptr;
    engine::VirtualCamera* camLevel5 = nullptr;
    engine::VirtualCamera* battleCamera = nullptr;
    /// Where the battle view stands off the fight's middle when a fight starts at each view level
    /// (1 to 5), so a grown raft and its foe both fit; a zero offset leaves the battle view as set.
    std::array<glm::vec3, 5> battleOffsets{};

    void OnCloned(const engine::CloneMap& map) override;

    /// The first level list holding `raftNumber` decides; the view moves only if that level is
    /// the next one up or beyond.
    void CheckIfCameraNeedsToMove(std::string_view raftNumber);
    static bool DoesListContain(const std::vector<std::string>& numbers, std::string_view number);
    void AddToLevel2(std::string number) { level2.push_back(std::move(number)); }
    void AddToLevel3(std::string number) { level3.push_back(std::move(number)); }
    void AddToLevel4(std::string number) { level4.push_back(std::move(number)); }
    /// Raises the battle view, first standing it off as far as the current level asks.
    void TurnOnBattleCamera();
    void TurnOffBattleCamera();

private:
    void RaiseTo(int level, engine::VirtualCamera* camera);
};
