// The level reader on any bytes.
#include "fuzz/FuzzInput.h"
#include "scenes/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size);
    std::string error;
    // The limits are fixed rather than drawn from the input, so the fuzzer's bytes serve purely as
    // file content and a finding replays from them.
    scenes::LevelData::Limits limits;
    limits.mapCount = 3;
    limits.enemyCells = 42;
    limits.bossCells = 72;
    if (!scenes::LevelData::Read(input.path(), limits, error) && error.empty())
        fuzz::Finding("a refused level file says nothing");
    return 0;
}
