#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/PurchaseStore.h"

namespace engine {

/// A purchase button of the store: it sells one product, `productId`, and hands the store's
/// answer to `buyer`, the component that the scene names (it must be a PurchaseListener). The
/// scene lets a Button's click call its "Purchase".
class PurchaseButton : public Behaviour<PurchaseButton>, public PurchaseListener {
public:
    // Set in the scene.
    std::string productId;
    Component* buyer = nullptr;

    PurchaseButton() = default;
    /// A copy registers with the store itself when it wakes.
    PurchaseButton(const PurchaseButton& other);

    /// Registers with the store, so that answers reach this button while it lives.
    void Awake() override;
    /// Asks the store to buy `productId`.
    void Purchase();

    void OnPurchaseComplete(const Product& product) override;
    void OnPurchaseFailure(const Product& product, PurchaseFailureReason reason) override;

    /// "Purchase".
    const OperationTable& Operations() const override;
    void OnCloned(const CloneMap& map) override;

private:
    PurchaseListener* Buyer();
    PurchaseStore::Ticket ticket_;
};

}  // namespace engine
