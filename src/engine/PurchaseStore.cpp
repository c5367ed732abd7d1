/*
 * Simulates a shop: purchases are checked against a catalogue, decided by a forced outcome, a
 * setting or a person, and answered later through callbacks. Purchase opens the one waiting
 * purchase, Resolve turns its outcome into a queued answer, and Advance delivers answers once the
 * clock reaches them. Buyers must be registered before they ask, and Remove takes back whatever is
 * still owed to them. No callback runs inside Purchase or Decide, so callers are not re-entered.
 */
#include "engine/PurchaseStore.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "engine/XmlDocument.h"

namespace engine {

std::string_view PurchaseOutcomeName(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Completed:
            return "completed";
        case PurchaseOutcome::Cancelled:
            return "cancelled";
        case PurchaseOutcome::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators.
    return "failed";
}

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::UserCancelled:
            return "cancelled by the buyer";
        case PurchaseFailureReason::PaymentDeclined:
            return "payment declined";
        case PurchaseFailureReason::ProductUnavailable:
            return "product unavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "another purchase is pending";
    }
    return "payment declined";
}

// Compares with the names PurchaseOutcomeName gives, so both directions stay in step. The match is
// exact: "Completed" with a capital gives no outcome.
std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view text) {
    for (PurchaseOutcome o : {PurchaseOutcome::Completed, PurchaseOutcome::Cancelled, PurchaseOutcome::Failed})
        if (text == PurchaseOutcomeName(o)) return o;
    return std::nullopt;
}

namespace {

// One well-mixed 32-bit tag per seed, so neighbouring seeds give unrelated identifiers.
std::uint32_t SeedTag(std::uint64_t seed) {
    // Unsigned arithmetic wraps around, so every seed, the largest included, is a valid input.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace

PurchaseStore::PurchaseStore(Log& log, const Settings& settings, PreferenceStore& preferences,
                             std::uint64_t seed)
    : log_(log), settings_(settings), preferences_(preferences), seedTag_(SeedTag(seed)) {}

// Products are gathered in a local list and handed over only at the end, so a file that fails any
// check leaves the present catalogue as it was, with the reason in error.
bool PurchaseStore::LoadCatalogue(const std::filesystem::path& file, std::string& error) {
    XmlDocument doc;
    if (!doc.Load(file)) {
        error = file.string() + ": " + doc.error();
        return false;
    }
    const XmlNode root = doc.root();
    if (root.name() != "store") {
        error = file.string() + ": no <store> root";
        return false;
    }
    std::vector<CatalogueProduct> products;
    for (const XmlNode p : root.Children("product")) {
        CatalogueProduct product;
        // Taken exactly as written: one identifier ends with a space, and purchases match on
        // the whole text.
        product.id = std::string(p.AttributeOr("id", ""));
        if (product.id.empty()) {
            error = file.string() + ": a <product> without an id";
            return false;
        }
        // Find returns the first match, so a second product with the same id could never be
        // bought.
        if (std::any_of(products.begin(), products.end(),
                        [&](const CatalogueProduct& q) { return q.id == product.id; })) {
            error = file.string() + ": the product \"" + product.id + "\" is listed twice";
            return false;
        }
        // The store's own id and the title fall back to the product id; a missing price stays
        // empty.
        product.storeSpecificId = std::string(p.AttributeOr("storeId", product.id));
        product.title = std::string(p.AttributeOr("title", product.id));
        product.price = std::string(p.AttributeOr("price", ""));
        products.push_back(std::move(product));
    }
    if (products.empty()) {
        error = file.string() + ": the catalogue lists no product";
        return false;
    }
    SetCatalogue(std::move(products));
    return true;
}

void PurchaseStore::SetCatalogue(std::vector<CatalogueProduct> products) {
    catalogue_ = std::move(products);
    SayTestStore();
}

// The pointer leads into catalogue_ and is valid only until SetCatalogue replaces the list.
// Purchase copies the entry for this reason.
const CatalogueProduct* PurchaseStore::Find(std::string_view id) const {
    for (const CatalogueProduct& p : catalogue_)
        if (p.id == id) return &p;
    return nullptr;
}

void PurchaseStore::SayTestStore() {
    if (said_) return;
    said_ = true;
    log_.Write("store: this is the test store: no money changes hands; each purchase is decided by the " +
               std::string(kOutcomeSetting) + " setting or on the store's sheet");
}

PurchaseStore::Ticket PurchaseStore::Register(PurchaseListener& buyer) {
    buyers_.push_back(&buyer);
    return Ticket(*this, buyer);
}

// Drops every trace of the buyer: its registrations, its queued answers and the purchase in
// progress. Advance calls buyers through plain pointers, so an answer left behind would call an
// object that may be gone.
void PurchaseStore::Remove(PurchaseListener& buyer) {
    buyers_.erase(std::remove(buyers_.begin(), buyers_.end(), &buyer), buyers_.end());
    const std::size_t before = answers_.size();
    answers_.erase(std::remove_if(answers_.begin(), answers_.end(),
                                  [&](const Answer& a) { return a.buyer == &buyer; }),
                   answers_.end());
    // Ending the waiting purchase also frees the slot; otherwise each later purchase would be
    // refused as pending. sheetShown_ still holds the product, which the log line needs.
    if (waiting_ && waitingBuyer_ == &buyer) {
        waiting_ = waitingForPerson_ = false;
        waitingBuyer_ = nullptr;
        log_.Write("store: the purchase of \"" + sheetShown_.product.id +
                   "\" is withdrawn: its button is gone, and nothing was charged");
    } else if (answers_.size() != before) {
        log_.Write("store: an answer was withdrawn: its button is gone");
    }
}

// The first source that has an answer wins: the forced outcome, then the setting, then a person.
// No value means that a person must decide. A setting that does not parse is logged and passed
// over, and with nobody to ask the purchase completes.
std::optional<PurchaseOutcome> PurchaseStore::Decided() const {
    if (forced_) return forced_;
    if (settings_.Has(kOutcomeSetting)) {
        const std::string text = settings_.GetString(kOutcomeSetting);
        if (auto o = ParsePurchaseOutcome(text)) return o;
        log_.Write("store: the setting " + std::string(kOutcomeSetting) +
                   " is \"completed\", \"cancelled\" or \"failed\", not \"" + text + "\"");
    }
    if (askPerson_) return std::nullopt;
    return PurchaseOutcome::Completed;
}

void PurchaseStore::Purchase(std::string_view productId, PurchaseListener& buyer) {
    SayTestStore();
    // Every request is recorded, even one that is then ignored or refused.
    asked_.emplace_back(productId);
    if (std::find(buyers_.begin(), buyers_.end(), &buyer) == buyers_.end()) {
        log_.Write("store: a purchase of \"" + std::string(productId) +
                   "\" by a buyer without a ticket is ignored (Register the buyer first)");
        return;
    }
    // The earliest tick at which an answer may arrive. Asked at tick 40, it is due at 41:
    // Advance(0) leaves it queued, Advance(5) moves the clock to 45 and delivers it.
    const Ticks next = now_ + 1;
    const CatalogueProduct* entry = Find(productId);
    if (!entry) {
        log_.Write("store: \"" + std::string(productId) + "\" is not in the catalogue");
        answers_.push_back({next, &buyer, {std::string(productId), {}, {}}, PurchaseFailureReason::ProductUnavailable});
        return;
    }
    // Still set here only while a person is deciding, since an outcome known at once is resolved
    // within the same call. The refused request leaves the open purchase untouched.
    if (waiting_) {
        answers_.push_back(
            {next, &buyer, {entry->id, entry->storeSpecificId, {}}, PurchaseFailureReason::ExistingPurchasePending});
        return;
    }
    waiting_ = true;
    waitingBuyer_ = &buyer;
    // A copy, so the open purchase keeps its product and price even if the catalogue is replaced
    // before a decision.
    sheetShown_.product = *entry;
    log_.Write("store: purchase of \"" + entry->id + "\" (" + entry->price + ") asked");
    if (std::optional<PurchaseOutcome> outcome = Decided())
        Resolve(*outcome);
    else
        waitingForPerson_ = true;
}

// A decision with no purchase waiting for a person has no effect, so a second one for the same
// purchase does nothing.
void PurchaseStore::Decide(PurchaseOutcome outcome) {
    if (!waiting_ || !waitingForPerson_) return;
    Resolve(outcome);
}

// Needs waitingBuyer_ and the product on the sheet, so the answer is built and queued before the
// waiting state is cleared. After that a new purchase can start, even though this answer is not
// yet delivered.
void PurchaseStore::Resolve(PurchaseOutcome outcome) {
    const CatalogueProduct& entry = sheetShown_.product;
    Answer answer{now_ + 1, waitingBuyer_, {entry.id, entry.storeSpecificId, {}}, std::nullopt};
    switch (outcome) {
        case PurchaseOutcome::Completed:
            // Only a completed purchase uses up a number; the other outcomes leave the transaction
            // id empty.
            answer.product.transactionId = NextTransactionId();
            break;
        case PurchaseOutcome::Cancelled:
            answer.failure = PurchaseFailureReason::UserCancelled;
            break;
        case PurchaseOutcome::Failed:
            answer.failure = PurchaseFailureReason::PaymentDeclined;
            break;
    }
    log_.Write("store: purchase of \"" + entry.id + "\" " + std::string(PurchaseOutcomeName(outcome)) +
               (answer.failure ? std::string() : ", transaction " + answer.product.transactionId));
    answers_.push_back(std::move(answer));
    waiting_ = waitingForPerson_ = false;
    waitingBuyer_ = nullptr;
}

std::string PurchaseStore::NextTransactionId() {
    // The count lives in the data folder, so a later run (even with the same seed) never hands
    // out an identifier that an earlier purchase had.
    const std::string stored = preferences_.GetString(kSequenceKey, "0");
    unsigned long long count = 0;
    if (std::sscanf(stored.c_str(), "%llu", &count) != 1) count = 0;
    ++count;
    // The raised count is stored before the identifier is handed out. With "7" stored and the tag
    // 0x1a2b, "8" is saved and the result is "test-00001a2b-8".
    preferences_.SetString(kSequenceKey, std::to_string(count));
    char id[48];
    std::snprintf(id, sizeof id, "test-%08x-%llu", seedTag_, count);
    return id;
}

// Queues a success for a product that already has its details, transaction id included. It skips
// the catalogue and the waiting slot, so it works while another purchase is open.
void PurchaseStore::Redeliver(const Product& product, PurchaseListener& buyer) {
    answers_.push_back({now_ + 1, &buyer, product, std::nullopt});
}

void PurchaseStore::Advance(Ticks unscaled) {
    // Zero or negative time leaves the clock alone, so it never runs backwards and due times in
    // the queue never decrease.
    if (unscaled > 0) now_ += unscaled;
    // In the order they were decided; a callback that asks again is answered at a later frame.
    std::size_t i = 0;
    while (i < answers_.size()) {
        if (answers_[i].due > now_) {
            ++i;
            continue;
        }
        // The answer is taken out before the callback, which may itself add or withdraw answers
        // and so shift the list or move its storage.
        Answer a = std::move(answers_[i]);
        answers_.erase(answers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (a.failure)
            a.buyer->OnPurchaseFailure(a.product, *a.failure);
        else
            a.buyer->OnPurchaseComplete(a.product);
        // Starting over is sure to end: answers queued by a callback are due at now_ + 1, which
        // this call does not reach.
        i = 0;  // the callback may have withdrawn answers of a buyer it unloaded
    }
}

}  // namespace engine
