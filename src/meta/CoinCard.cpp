/*
 * Shows a chest's coin amount on a card and can put the card back where it began.
 */
#include "meta/CoinCard.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

void CoinCard::Start() {
    if (auto* rect = GetComponent<engine::RectTransform>()) startPosition = rect->anchoredPosition();
}

void CoinCard::ActivateCoin(int amount) {
    coinText->SetText("+" + std::to_string(amount));
}

void CoinCard::ResetCard() {
    // Relies on Start having run; until then startPosition is still zero.
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(startPosition);
}

void CoinCard::OnCloned(const engine::CloneMap& map) {
    coinText = map.Remap(coinText);
}
