/*
 * Schedules its own calls at Start and also offers them by name through Operations, so a button
 * can sound the horn. Both routes share the horns count.
 */
#include "scenes/DemoHarbour.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "scenes/DemoBuoy.h"

namespace scenes {

const engine::OperationTable& DemoHarbour::Operations() const {
    static const engine::OperationTable table{engine::Op<&DemoHarbour::Horn>("Horn"),
                                              engine::Op<&DemoHarbour::Tide>("Tide")};
    return table;
}

void DemoHarbour::Start() {
    InvokeRepeating<&DemoHarbour::Horn>(2.5f, 2.5f);
    Invoke<&DemoHarbour::Tide>(5.0f);
}

void DemoHarbour::Horn() {
    ++horns;
    runtime().events().Emit("harbour horn " + std::to_string(horns));
    if (auto* horn = GetComponent<engine::AudioSource>()) horn->PlayOneShot("Horn");
}

void DemoHarbour::Tide() {
    runtime().events().Emit("the tide turns: the buoys speed up");
    for (DemoBuoy* b : buoys) b->SpeedUp(1.5f);
}

// Without the remap, a cloned harbour would keep pointing at the original's buoys.
void DemoHarbour::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(buoys);
}

}  // namespace scenes
