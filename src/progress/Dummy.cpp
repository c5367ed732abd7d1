/*
 * Reloads the running scene by its own name, reachable as the operation "ReloadLevel".
 */
#include "progress/Dummy.h"

#include "engine/Runtime.h"

void Dummy::ReloadLevel() {
    runtime().LoadScene(runtime().activeSceneName());
}

const engine::OperationTable& Dummy::Operations() const {
    static const engine::OperationTable table{engine::Op<&Dummy::ReloadLevel>("ReloadLevel")};
    return table;
}
