/*
 * Finds the scene data folder, ties scene names to the functions that build them, and checks the
 * data files ahead of play. DataDirectory tries the candidate folders in order, and its answer is
 * the default for RegisterAllScenes, which hands the folder to the builders that read data.
 * GameDataReads is given its folder and stops at the first file that fails. Weapon training is one
 * builder registered under one name per entry of WeaponTrainingScene::kColours.
 */
#include "scenes/SceneCatalog.h"

#include "engine/Runtime.h"
#include "engine/Services.h"
#include "scenes/DemoScene.h"
#include "scenes/LevelScene.h"
#include "scenes/ShopTutorialScene.h"
#include "scenes/StartupScene.h"
#include "scenes/TrainingData.h"
#include "scenes/TuningData.h"
#include "scenes/TrainingScene.h"
#include "scenes/WeaponTrainingScene.h"

namespace scenes {

std::vector<std::filesystem::path> DataDirectoryCandidates() {
    const std::filesystem::path program = engine::Services::ProgramDirectory();
    // An absolute SKIFF_INSTALLED_DATA replaces `program` in the join; a relative one is folded as
    // text, without touching the disk, so bin/../share becomes share.
    return {program / "data", (program / SKIFF_INSTALLED_DATA).lexically_normal()};
}

bool IsDataDirectory(const std::filesystem::path& dir) {
    // With an error code passed in, a missing or unreadable folder gives false instead of
    // throwing, so the search goes on to the next candidate.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "levels.xml", ec);
}

std::string DataDirectory() {
    for (const std::filesystem::path& dir : DataDirectoryCandidates())
        if (IsDataDirectory(dir)) return dir.string();
    return {};
}

void RegisterAllScenes(engine::Runtime& runtime, const std::string& given) {
    // Settled once, at registration. The lambdas below copy the string, so they stay valid after
    // this function returns.
    const std::string dataDir = given.empty() ? DataDirectory() : given;
    runtime.RegisterScene(StartupScene::kName, &StartupScene::Build);
    runtime.RegisterScene(LevelScene::kName, [dataDir](engine::Scene& s) { LevelScene::Build(s, dataDir); });
    runtime.RegisterScene(TrainingScene::kName,
                          [dataDir](engine::Scene& s) { TrainingScene::Build(s, dataDir); });
    for (const WeaponTrainingScene::Colour& colour : WeaponTrainingScene::kColours)
        runtime.RegisterScene(colour.sceneName, [dataDir, colour](engine::Scene& s) {
            WeaponTrainingScene::Build(s, dataDir, colour);
        });
    runtime.RegisterScene(ShopTutorialScene::kName,
                          [dataDir](engine::Scene& s) { ShopTutorialScene::Build(s, dataDir); });
    runtime.RegisterScene(DemoScene::kName, &DemoScene::Build);
}

bool GameDataReads(const std::string& dataDir, std::string& error) {
    if (!LevelScene::DataReads(dataDir, error)) return false;
    // The tuning is read ahead of the training files because their margin comes from it: an
    // agentRadius of 1.5 gives a margin of 2.5.
    const auto tuning = TuningData::Read(dataDir + "/" + TuningData::kFile, error);
    if (!tuning) return false;
    // The bays keep their points from the shores as the level's maps do.
    const float margin = tuning->navigation.agentRadius + 1.0f;
    if (!TrainingData::Read(dataDir + "/" + TrainingData::kFile, margin, error, true)) return false;
    for (const WeaponTrainingScene::Colour& colour : WeaponTrainingScene::kColours)
        if (!TrainingData::Read(dataDir + "/" + colour.file, margin, error, false)) return false;
    return true;
}

std::string StartSceneName() {
    return StartupScene::kName;
}

std::string SceneNames() {
    std::string names = std::string(StartupScene::kName) + ", " + TrainingScene::kName;
    for (const WeaponTrainingScene::Colour& colour : WeaponTrainingScene::kColours)
        names += std::string(", ") + colour.sceneName;
    return names + ", " + ShopTutorialScene::kName + ", " + LevelScene::kName + ", " + DemoScene::kName;
}

}  // namespace scenes
