// The training reader on any bytes, with and without the boss the training needs.
#include "fuzz/FuzzInput.h"
#include "scenes/TrainingData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size);
    for (const bool needsBoss : {true, false}) {
        std::string error;
        if (!scenes::TrainingData::Read(input.path(), 1.5f, error, needsBoss) && error.empty())
            fuzz::Finding("a refused training file says nothing");
    }
    return 0;
}
