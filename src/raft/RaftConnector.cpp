#include "raft/RaftConnector.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/CloneMap.h"
#include "raft/RaftPart.h"

void RaftConnector::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
}

void RaftConnector::SetupNeighbours() {
    for (RaftPart* cell : rafts)
        if (cell) FindNeighbours(*cell);
    SetEnabled(false);
}

// Each candidate is tested against the four spots around the cell, in the order right, left,
// back, front; the height of the candidate is used for the spots so that only x and z count.
void RaftConnector::FindNeighbours(RaftPart& cell) {
    const glm::vec3 c = cell.transform().localPosition();
    for (RaftPart* other : rafts) {
        if (!other) continue;
        engine::GameObject* r = &other->gameObject();
        const glm::vec3 p = other->transform().localPosition();
        if (glm::distance(p, glm::vec3(c.x, p.y, c.z + kSpacing)) < kTolerance) {
            cell.SetRN(r);
        } else if (glm::distance(p, glm::vec3(c.x, p.y, c.z - kSpacing)) < kTolerance) {
            cell.SetLN(r);
        } else if (glm::distance(p, glm::vec3(c.x + kSpacing, p.y, c.z)) < kTolerance) {
            cell.SetBN(r);
        } else if (glm::distance(p, glm::vec3(c.x - kSpacing, p.y, c.z)) < kTolerance) {
            cell.SetFN(r);
        } else {
            continue;
        }
        // Wiring again (the connector enabled once more) finds the same cells: list each once.
        const auto& listed = cell.neighbourRaftParts;
        if (std::find(listed.begin(), listed.end(), r) == listed.end()) cell.AddN(r);
    }
}
