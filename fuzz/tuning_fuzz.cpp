// The tuning reader on any bytes: a file it accepts holds only values a scene can use.
#include "fuzz/FuzzInput.h"
#include "scenes/TuningData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size);
    std::string error;
    const auto tuning = scenes::TuningData::Read(input.path(), error);
    if (!tuning && error.empty()) fuzz::Finding("a refused tuning file says nothing");
    if (tuning && scenes::TuningData::GridCells(tuning->player.rows, tuning->player.columns) <= 0)
        fuzz::Finding("an accepted tuning file has a raft grid without cells");
    return 0;
}
