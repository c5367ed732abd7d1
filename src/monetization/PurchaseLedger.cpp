/*
 * Remembers granted transactions as lines of text in one preference entry. Buyers ask
 * GrantedBefore ahead of a grant and call SaveGrant after it, which rewrites the whole list
 * together with the progress record.
 */
#include "monetization/PurchaseLedger.h"

#include <deque>
#include <sstream>

#include "engine/PreferenceStore.h"
#include "engine/PurchaseStore.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "progress/SaveManager.h"

namespace {

std::deque<std::string> Lines(const engine::PreferenceStore& store) {
    std::deque<std::string> lines;
    std::istringstream in(store.GetString(PurchaseLedger::kKey));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

bool PurchaseLedger::WasGranted(const engine::PreferenceStore& store, std::string_view transactionId) {
    // Purchases without an identifier cannot be told apart, so none of them counts as granted.
    if (transactionId.empty()) return false;
    for (const std::string& line : Lines(store))
        if (line == transactionId) return true;
    return false;
}

bool PurchaseLedger::GrantedBefore(engine::Services& services, const engine::Product& product) {
    if (!WasGranted(services.preferences(), product.transactionId)) return false;
    services.log().Write("store: transaction " + product.transactionId + " of \"" + product.id +
                         "\" was granted before; not granted again");
    return true;
}

void PurchaseLedger::SaveGrant(SaveManager& save, const engine::Product& product) {
    const std::string& transactionId = product.transactionId;
    std::deque<std::string> lines = Lines(save.services().preferences());
    // Adding before trimming keeps the newest: with 64 lines stored, the 65th goes in and the
    // oldest drops out. An empty identifier adds no line, but the record is still saved.
    if (!transactionId.empty()) lines.emplace_back(transactionId);
    while (static_cast<int>(lines.size()) > kRemembered) lines.pop_front();
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    save.SaveWith(kKey, text);
    save.runtime().events().Emit("purchase granted and saved: " + product.id);
}
