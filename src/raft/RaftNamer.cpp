/*
 * Writes one-based names over the children of one transform, so reordering those children and
 * running it again renumbers them.
 */
#include "raft/RaftNamer.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

void RaftNamer::OnCloned(const engine::CloneMap& map) {
    raftParent = map.Remap(raftParent);
}

void RaftNamer::SetUpNames() {
    if (!raftParent) return;
    for (int i = 0; i < raftParent->childCount(); ++i)
        raftParent->GetChild(i).gameObject().SetName("Raft " + std::to_string(i + 1));
}
