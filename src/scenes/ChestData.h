#pragma once
#include <array>
#include <optional>
#include <string>

namespace scenes {

/// The draw settings of the level scene's four chest screens (data/chests.xml), in the order end
/// of level, standard, rare, mythical.
struct ChestData {
    static constexpr const char* kFile = "chests.xml";
    enum Screen { EndLevel, Standard, Rare, Mythical, kScreens };
    /// The screens' object names, in that order.
    static constexpr std::array<const char*, kScreens> kNames = {"End Level Chest", "Standard Chest",
                                                                 "Rare Chest", "Mythical Chest"};

    struct Chest {
        int minNumberOfDifferentCards = 1;
        int maxNumberOfDifferentCards = 3;
        int maxNumberOfCards = 5;
        int minCoinAmount = 0;
        int maxCoinAmount = 0;
    };
    std::array<Chest, kScreens> chests{};

    /// The values in `path`, or nothing with `error` naming the first mistake.
    static std::optional<ChestData> Read(const std::string& path, std::string& error);
};

}  // namespace scenes
