// The chest reader on any bytes.
#include "fuzz/FuzzInput.h"
#include "scenes/ChestData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size);
    std::string error;
    // Refusing the bytes is a normal result; only a refusal that leaves the error text empty stops
    // the run.
    if (!scenes::ChestData::Read(input.path(), error) && error.empty()) fuzz::Finding("a refused chest file says nothing");
    return 0;
}
