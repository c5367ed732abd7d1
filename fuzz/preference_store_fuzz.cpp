// The preference store's file on any bytes: it loads or is kept aside, and what it then holds
// writes a file that loads with the same entries.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/PreferenceStore.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        // In memory where the machine has it: each write syncs, which a disk makes slow.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("skiff-fuzz-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::filesystem::path file = dir / "preferences.xml";
    std::error_code ec;
    std::filesystem::remove(file, ec);
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::PreferenceStore store(file);
    if (!store.loadProblem().empty()) return 0;
    const std::string key = "fuzz";
    store.SetString(key, std::string(reinterpret_cast<const char*>(data), size > 64 ? 64 : size));
    engine::PreferenceStore again(file);
    if (!again.loadProblem().empty()) fuzz::Finding("a store that loaded writes a file that does not load");
    if (again.GetString(key) != store.GetString(key)) fuzz::Finding("an entry changed on its way through the file");
    return 0;
}
