#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// `skiffmelee save ...`: the stored progress record, outside a game run.
///
/// `args` are the words after "save":
/// - `show`: loads the record as the game does (a missing record is created and stored, an
///   unreadable one is kept aside and replaced) and prints its document;
/// - `export FILE`: the same, written into FILE;
/// - `import FILE`: reads FILE as the game reads its stored record (missing fields take the
///   defaults) and stores the record it read; a file that does not load changes nothing;
/// - `reset`: stores a fresh record.
/// Import and reset keep the text they replace under the backup key of the store.
/// `dataDir` empty means the per-user data folder. Returns the process exit status: 0 done,
/// 1 failed (one line on `err`), 2 a usage mistake.
int RunSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                   std::ostream& out, std::ostream& err);

}  // namespace app
