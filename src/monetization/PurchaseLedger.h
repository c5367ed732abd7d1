#pragma once
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
class Services;
struct Product;
}  // namespace engine

class SaveManager;

/// The transactions the game has granted, kept in an entry of the preference store of their
/// own (never in the progress record, whose document keeps its fields), so that a store that
/// delivers a completed purchase again grants it only once.
class PurchaseLedger {
public:
    /// The store entry: one transaction identifier a line, the latest last.
    static constexpr std::string_view kKey = "purchases.granted";
    /// How many of the latest transactions it remembers; a store repeats only recent ones.
    static constexpr int kRemembered = 64;

    static bool WasGranted(const engine::PreferenceStore& store, std::string_view transactionId);
    /// WasGranted for a delivered product, saying in the log that it is not granted again.
    static bool GrantedBefore(engine::Services& services, const engine::Product& product);
    /// Notes the product's transaction as granted and saves the live record with it in one
    /// write, so that a grant is on the disk as soon as it is made, and never without its note;
    /// then tells the run's event feed.
    static void SaveGrant(SaveManager& save, const engine::Product& product);
};
