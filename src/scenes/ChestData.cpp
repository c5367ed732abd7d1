/*
 * Fills one array slot for each chest screen from the XML, matching elements by name, so their
 * order in the file does not matter. Range checks on single values happen inside DataReader; the
 * checks here compare values with one another. Every path out goes through the reader's single
 * recorded mistake.
 */
#include "scenes/ChestData.h"

#include <string_view>

#include "scenes/DataReader.h"

namespace scenes {

std::optional<ChestData> ChestData::Read(const std::string& path, std::string& error) {
    DataReader r(path);
    ChestData d;
    std::array<bool, kScreens> seen{};
    const engine::XmlNode root = r.Root("chests");
    for (engine::XmlNode n : root.Children("chest")) {
        if (!r.ok()) break;
        const std::string name = r.String(n, "name");
        // Linear search for the slot: "Rare Chest" stops at 2, while an unknown or missing name
        // runs on to kScreens.
        int screen = 0;
        while (screen < kScreens && name != kNames[static_cast<std::size_t>(screen)]) ++screen;
        if (screen == kScreens) {
            r.Fail(n, "name \"" + name + "\" is none of the four chest screens");
            break;
        }
        Chest& c = d.chests[static_cast<std::size_t>(screen)];
        c.minNumberOfDifferentCards = r.Int(n, "minNumberOfDifferentCards");
        c.maxNumberOfDifferentCards = r.Int(n, "maxNumberOfDifferentCards");
        c.maxNumberOfCards = r.Int(n, "maxNumberOfCards");
        c.minCoinAmount = r.Int(n, "minCoinAmount");
        c.maxCoinAmount = r.Int(n, "maxCoinAmount");
        // The upper bound is exclusive: 1 and 3 mean one or two kinds, and equal values would
        // leave nothing to draw.
        if (r.ok() && (c.minNumberOfDifferentCards < 1 || c.maxNumberOfDifferentCards <= c.minNumberOfDifferentCards))
            r.Fail(n, "a chest draws from minNumberOfDifferentCards (1 or more) to below "
                      "maxNumberOfDifferentCards, so the maximum must be above the minimum");
        if (r.ok() && c.maxNumberOfDifferentCards > 8)
            r.Fail(n, "maxNumberOfDifferentCards above 8 would draw more kinds than there are");
        if (r.ok() && (c.maxNumberOfCards < 1 || c.minCoinAmount < 0 || c.maxCoinAmount < c.minCoinAmount))
            r.Fail(n, "maxNumberOfCards must be 1 or more and the coin range from 0 upwards");
        seen[static_cast<std::size_t>(screen)] = true;
    }
    // A name given twice passes and the later element wins, but a screen without an element is a
    // mistake.
    for (int i = 0; i < kScreens && r.ok(); ++i)
        if (!seen[static_cast<std::size_t>(i)])
            r.Fail(root, std::string("no <chest> named \"") + kNames[static_cast<std::size_t>(i)] + "\"");
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return d;
}

}  // namespace scenes
