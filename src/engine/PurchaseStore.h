#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ServiceRegistration.h"
#include "engine/Time.h"

namespace engine {

class Log;
class PreferenceStore;
class Settings;

/// One entry of the store's catalogue: what a purchase button can sell.
struct CatalogueProduct {
    /// The product identifier the game matches on, exactly (a trailing space counts).
    std::string id;
    /// The identifier of the same product in this store's own listing.
    std::string storeSpecificId;
    /// What the store's sheet calls the product, and the price it shows.
    std::string title;
    std::string price;
};

/// A product as the store reports it in a purchase callback. The text is transient: copy what
/// outlives the callback.
struct Product {
    std::string id;
    std::string storeSpecificId;
    /// Unique per completed purchase; empty for a failure.
    std::string transactionId;
};

/// How a purchase ended, as the person (or the setting, or a test) decided it.
enum class PurchaseOutcome { Completed, Cancelled, Failed };

/// Why a purchase failed, as the store reports it.
enum class PurchaseFailureReason {
    UserCancelled,
    PaymentDeclined,
    ProductUnavailable,
    ExistingPurchasePending,
};

std::string_view PurchaseOutcomeName(PurchaseOutcome outcome);
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);
/// "completed", "cancelled" or "failed"; nothing for any other text.
std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view text);

/// Receives the store's answer to one purchase, on the main thread, during a frame.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnPurchaseComplete(const Product& product) = 0;
    virtual void OnPurchaseFailure(const Product& product, PurchaseFailureReason reason) = 0;
};

/// The in-app purchase store. This one is a test store: no money changes hands, and it says so
/// in the log and on its sheet. A purchase is answered at the next frame after its outcome is
/// known, by one callback to the buyer that asked:
/// - a test's `SetOutcome`, else the setting `purchases.result` ("completed", "cancelled" or
///   "failed"; settings.xml), else, while a front end `AskPerson`s, the person's choice on the
///   sheet (`sheet()`, `Decide`), else completed;
/// - a product missing from the catalogue fails as unavailable, and a purchase asked while
///   another one waits fails as pending;
/// - every completed purchase gets a transaction identifier that no earlier purchase in this
///   data folder had, and the same identifiers in the same order for the same seed from a fresh
///   folder: "test-" the seed's 8 hex digits, "-" and the folder's purchase count.
/// A real store would sit behind the same operations.
class PurchaseStore {
public:
    /// Keeps a buyer registered while it lives (see ServiceRegistration): a purchase button
    /// holds one, so the store never answers a buyer whose scene is gone (its purchase is then
    /// withdrawn).
    using Ticket = ServiceRegistration<PurchaseStore, PurchaseListener>;

    /// The purchase waiting for the person's choice, as the sheet shows it.
    struct Sheet {
        CatalogueProduct product;
    };

    static constexpr std::string_view kCatalogueFile = "store.xml";
    static constexpr std::string_view kOutcomeSetting = "purchases.result";
    /// The store entry of the folder's purchase count.
    static constexpr std::string_view kSequenceKey = "store.test.sequence";

    PurchaseStore(Log& log, const Settings& settings, PreferenceStore& preferences, std::uint64_t seed);
    PurchaseStore(const PurchaseStore&) = delete;
    PurchaseStore& operator=(const PurchaseStore&) = delete;

    /// Reads the catalogue,
    ///   <store><product id="..." storeId="..." title="..." price="..."/>...</store>
    /// (storeId defaults to the id; the id is taken exactly as written). False, with the reason
    /// in `error` and the catalogue unchanged, when the file does not read.
    bool LoadCatalogue(const std::filesystem::path& file, std::string& error);
    void SetCatalogue(std::vector<CatalogueProduct> products);
    bool hasCatalogue() const { return !catalogue_.empty(); }
    const std::vector<CatalogueProduct>& catalogue() const { return catalogue_; }
    /// The entry of exactly `id`, or null.
    const CatalogueProduct* Find(std::string_view id) const;

    /// Registers a buyer until the returned ticket ends.
    [[nodiscard]] Ticket Register(PurchaseListener& buyer);
    /// Asks to buy `productId` for `buyer`, which must hold a live ticket; the answer comes to
    /// `buyer` at a later frame.
    void Purchase(std::string_view productId, PurchaseListener& buyer);

    /// The front end asks the person on a sheet when neither a test nor the setting decides.
    void AskPerson(bool ask) { askPerson_ = ask; }
    /// The purchase the sheet shows, or null when nobody is asked anything.
    const Sheet* sheet() const { return waiting_ && waitingForPerson_ ? &sheetShown_ : nullptr; }
    /// The person's choice on the sheet; ignored when no sheet shows.
    void Decide(PurchaseOutcome outcome);

    /// A test's outcome for every purchase from now on; nothing returns to the setting.
    void SetOutcome(std::optional<PurchaseOutcome> outcome) { forced_ = outcome; }

    /// Delivers a completion of an earlier transaction again at the next frame, as a store does
    /// when it was not told that the grant went through (tests).
    void Redeliver(const Product& product, PurchaseListener& buyer);

    /// Advances the store's clock by unscaled game time and delivers what fell due; the runtime
    /// calls it at the start of every frame.
    void Advance(Ticks unscaled);

    /// A purchase was asked and has not been answered yet.
    bool isBusy() const { return waiting_; }
    /// Products asked for so far, in order.
    const std::vector<std::string>& asked() const { return asked_; }

private:
    friend Ticket;
    struct Answer {
        Ticks due;
        PurchaseListener* buyer;
        Product product;
        std::optional<PurchaseFailureReason> failure;  // none: completed
    };

    void Remove(PurchaseListener& buyer);
    std::optional<PurchaseOutcome> Decided() const;
    void Resolve(PurchaseOutcome outcome);
    std::string NextTransactionId();
    void SayTestStore();

    Log& log_;
    const Settings& settings_;
    PreferenceStore& preferences_;
    std::uint32_t seedTag_;
    std::vector<CatalogueProduct> catalogue_;
    std::vector<PurchaseListener*> buyers_;
    std::vector<Answer> answers_;
    Ticks now_ = 0;
    bool askPerson_ = false;
    std::optional<PurchaseOutcome> forced_;
    bool said_ = false;
    // The one purchase in progress.
    bool waiting_ = false;
    bool waitingForPerson_ = false;
    PurchaseListener* waitingBuyer_ = nullptr;
    Sheet sheetShown_;
    std::vector<std::string> asked_;
};

}  // namespace engine
