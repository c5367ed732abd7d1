// The map reader on any bytes: an accepted map has its points on open water.
#include "fuzz/FuzzInput.h"
#include "scenes/MapData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size);
    std::string error;
    const auto map = scenes::MapData::Read(input.path(), 1.5f, error);
    if (!map && error.empty()) fuzz::Finding("a refused map says nothing");
    if (map && !map->IsOpenWater(map->playerStart, 0.0f)) fuzz::Finding("an accepted map starts the raft ashore");
    return 0;
}
