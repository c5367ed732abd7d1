/*
 * Stands between the store and the scene's buyer: the button registers itself as the listener,
 * asks for its product and passes each answer on to the buyer, which is looked up anew every time.
 */
#include "engine/PurchaseButton.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Services.h"

namespace engine {

// The ticket is not copied, as it belongs to the original's registration. buyer still points where
// the original's does until OnCloned remaps it.
PurchaseButton::PurchaseButton(const PurchaseButton& other)
    : Behaviour<PurchaseButton>(other), PurchaseListener(other), productId(other.productId), buyer(other.buyer) {}

void PurchaseButton::Awake() {
    ticket_ = services().store().Register(*this);
}

void PurchaseButton::Purchase() {
    // The store ignores buyers that are not registered, so a click without an active ticket
    // registers first.
    if (!ticket_.active()) ticket_ = services().store().Register(*this);
    services().store().Purchase(productId, *this);
}

PurchaseListener* PurchaseButton::Buyer() {
    // The cast gives null both for an unset buyer and for a component that is no PurchaseListener.
    auto* listener = dynamic_cast<PurchaseListener*>(buyer);
    if (!listener)
        services().log().Write("store: the purchase button " + gameObject().name() + " of \"" + productId +
                               "\" names no buyer that hears purchases; the answer is dropped");
    return listener;
}

void PurchaseButton::OnPurchaseComplete(const Product& product) {
    if (PurchaseListener* listener = Buyer()) listener->OnPurchaseComplete(product);
}

void PurchaseButton::OnPurchaseFailure(const Product& product, PurchaseFailureReason reason) {
    if (PurchaseListener* listener = Buyer()) listener->OnPurchaseFailure(product, reason);
}

const OperationTable& PurchaseButton::Operations() const {
    static const OperationTable table{Op<&PurchaseButton::Purchase>("Purchase")};
    return table;
}

void PurchaseButton::OnCloned(const CloneMap& map) {
    buyer = map.Remap(buyer);
}

}  // namespace engine
