/*
 * Flips a switch whose state is held only in the preference store, under its key, and redraws the
 * caption from there when enabled or toggled.
 */
#include "scenes/OptionToggle.h"

#include "engine/CloneMap.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

namespace scenes {

bool OptionToggle::IsOn() const {
    const std::string value = services().preferences().GetString(key);
    if (value == onValue) return true;
    if (value == offValue) return false;
    return defaultOn;
}

void OptionToggle::Show() {
    if (label) label->SetText(IsOn() ? onCaption : offCaption);
}

void OptionToggle::OnEnable() {
    Show();
}

void OptionToggle::Toggle() {
    // With nothing stored and defaultOn true, IsOn gives true, so the first press writes offValue.
    services().preferences().SetString(key, IsOn() ? offValue : onValue);
    Show();
}

const engine::OperationTable& OptionToggle::Operations() const {
    static const engine::OperationTable table{engine::Op<&OptionToggle::Toggle>("Toggle")};
    return table;
}

void OptionToggle::OnCloned(const engine::CloneMap& map) {
    // Points a copy's label at the copied caption instead of its source's.
    label = map.Remap(label);
}

}  // namespace scenes
