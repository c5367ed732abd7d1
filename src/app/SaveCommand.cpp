#include "app/SaveCommand.h"

#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/FolderLock.h"
#include "engine/Services.h"
#include "progress/Helper.h"
#include "progress/SaveManager.h"
#include "progress/SaveState.h"

namespace app {
namespace {

// A stored record is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestImport = 1 << 20;

// A running game holds its data folder for as long as it runs; a command waits this long for it
// to let go before it gives up.
constexpr std::chrono::milliseconds kLockWait{3000};

constexpr const char* kUsage = "usage: skiffmelee save show|export FILE|import FILE|reset [--data-dir DIR]";

bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + " is not a file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestImport) {
        error = ec ? file.string() + " cannot be read (" + ec.message() + ")"
                   : file.string() + " is too large to be a saved record";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
        error = file.string() + " cannot be read";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

bool WriteWholeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    out.flush();
    return static_cast<bool>(out);
}

// Keeps the record about to be replaced, so that an import or a reset can be undone by hand.
bool KeepPrevious(engine::PreferenceStore& store) {
    if (!store.HasKey(SaveManager::kSaveKey)) return false;
    store.SetString(SaveManager::kBackupKey, store.GetString(SaveManager::kSaveKey));
    return true;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                   std::ostream& out, std::ostream& err) {
    const std::string sub = args.empty() ? std::string() : args[0];
    const bool wantsFile = sub == "export" || sub == "import";
    if (!(sub == "show" || sub == "reset" || wantsFile) || args.size() != (wantsFile ? 2u : 1u)) {
        err << kUsage << '\n';
        return 2;
    }

    engine::ServicesOptions options;
    options.dataDir = dataDir.empty() ? engine::Services::DefaultDataDir() : dataDir;
    std::string lockError;
    const auto lock = engine::FolderLock::Acquire(options.dataDir, kLockWait, lockError);
    // Showing needs no lock that a read-only folder cannot give; changing the record does.
    if (!lock || (!lock->held() && !(sub == "show" || sub == "export"))) {
        err << "save " << sub << ": " << lockError << "; nothing changed\n";
        return 1;
    }
    engine::Services services(options);
    services.log().SetSink([&err](std::string_view line) { err << line << '\n'; });
    engine::PreferenceStore& store = services.preferences();
    // A preference file that does not read starts as an empty store, and the first write would
    // replace it with all its other entries: leave it for the player to look at instead.
    if (!store.loadProblem().empty()) {
        err << "save " << sub << ": the preference file " << store.file().string() << " does not read ("
            << store.loadProblem() << "); nothing changed\n";
        return 1;
    }
    const engine::Clock& clock = services.clock();

    if (sub == "show" || sub == "export") {
        const std::string text = Helper::Serilaize(*SaveManager::LoadFrom(store, clock, services.log()));
        if (store.unwritten())
            err << "save " << sub << ": could not write " << store.file().string() << " (" << store.lastError()
                << "); the record shown is not stored\n";
        if (sub == "show") {
            out << text << '\n';
            return 0;
        }
        if (!WriteWholeFile(args[1], text)) {
            err << "save export: could not write " << args[1] << '\n';
            return 1;
        }
        out << "exported the progress record to " << args[1] << '\n';
        return 0;
    }

    std::unique_ptr<SaveState> record;
    if (sub == "import") {
        std::string text, error;
        if (!ReadWholeFile(args[1], text, error)) {
            err << "save import: " << error << "; nothing changed\n";
            return 1;
        }
        std::vector<std::string> notes;
        record = Helper::Deserialize<SaveState>(text, clock, &error, &notes);
        for (const std::string& n : notes) err << "save import: " << n << '\n';
        if (!record) {
            err << "save import: " << args[1] << " does not load as a progress record (" << error
                << "); nothing changed\n";
            return 1;
        }
    } else {
        record = std::make_unique<SaveState>(clock);
    }
    const bool kept = KeepPrevious(store);
    if (!SaveManager::SaveTo(store, *record)) {
        err << "save " << sub << ": could not write " << store.file().string() << " (" << store.lastError()
            << ")\n";
        return 1;
    }
    out << (sub == "import" ? "imported " + args[1] + " as the progress record"
                            : "started a fresh progress record");
    if (kept) out << "; the previous one is kept under \"" << SaveManager::kBackupKey << '"';
    out << '\n';
    return 0;
}

}  // namespace app
