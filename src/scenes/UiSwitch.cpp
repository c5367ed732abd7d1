/*
 * Hides one list of objects and shows another, or the reverse, when an operation is called by
 * name. OnClick puts the switch on the button's own object and registers "Apply", which must match
 * the name in the operation table. Hiding comes first in both directions, so an object in both
 * lists ends up active.
 */
#include "scenes/UiSwitch.h"

#include "engine/Button.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace scenes {

void UiSwitch::Apply() {
    for (engine::GameObject* o : hide)
        if (o) o->SetActive(false);
    for (engine::GameObject* o : show)
        if (o) o->SetActive(true);
}

void UiSwitch::Revert() {
    for (engine::GameObject* o : show)
        if (o) o->SetActive(false);
    for (engine::GameObject* o : hide)
        if (o) o->SetActive(true);
}

UiSwitch& UiSwitch::OnClick(engine::Button& button, std::vector<engine::GameObject*> hide,
                            std::vector<engine::GameObject*> show) {
    auto& toggle = button.gameObject().AddComponent<UiSwitch>();
    toggle.hide = std::move(hide);
    toggle.show = std::move(show);
    button.AddOperationListener(toggle, "Apply");
    return toggle;
}

const engine::OperationTable& UiSwitch::Operations() const {
    // Built on the first call and shared by all switches.
    static const engine::OperationTable table{engine::Op<&UiSwitch::Apply>("Apply"),
                                              engine::Op<&UiSwitch::Revert>("Revert")};
    return table;
}

// Both lists point at other objects, so both must go through the map; a further list would need
// the same.
void UiSwitch::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(hide);
    map.RemapAll(show);
}

}  // namespace scenes
