/*
 * Fires the click listeners behind a single gate and offers the same press as a named operation.
 */
#include "engine/Button.h"

namespace engine {

bool Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick_.Invoke();
    return true;
}

const OperationTable& Button::Operations() const {
    static const OperationTable table{Op<&Button::Press>("Click")};
    return table;
}

}  // namespace engine
