// The save loader on any text: no crash, no undefined behaviour, and every record it reads writes
// a document that it reads again as the same record, with nothing more to bring into range, in a
// zone east of UTC and one west of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "fuzz/FuzzInput.h"
#include "progress/Helper.h"
#include "progress/SaveState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int offset : {14 * 60, -(4 * 60 + 56)}) {
        const engine::ManualClock clock(engine::DateTime::FromCivil({2026, 1, 1, 12, 0, 0, 0}, offset));
        std::string error;
        std::vector<std::string> notes;
        const auto first = Helper::Deserialize<SaveState>(text, clock, &error, &notes);
        if (!first) continue;
        const std::string written = Helper::Serilaize(*first);
        notes.clear();
        const auto again = Helper::Deserialize<SaveState>(written, clock, &error, &notes);
        if (!again) fuzz::Finding("a record that was read writes a document that does not read");
        if (!(*again == *first)) fuzz::Finding("a record read back differs from the one written");
        if (!notes.empty()) fuzz::Finding("a record that was read writes values that are out of range");
        if (Helper::Serilaize(*again) != written) fuzz::Finding("the document changes on a second round");
    }
    return 0;
}
