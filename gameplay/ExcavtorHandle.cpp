/*
 * Offers the running arm to other code through a static reference and switches level child 1 from
 * the two turn hooks.
 */
#include "gameplay/ExcavtorHandle.h"

#include "gameplay/CurrentLevel.h"
#include "platform/NewRun.h"

eng::Ref<ExcavtorHandle> ExcavtorHandle::Instance;
static eng::NewRunHook resetExcavator([] { ExcavtorHandle::Instance = nullptr; });

void ExcavtorHandle::Start() {
    Instance = self<ExcavtorHandle>();
    StepRotator::Start();
}

void ExcavtorHandle::OnUpTurn() {
    SetLevelChild(1, false);
}

void ExcavtorHandle::OnDownTurn() {
    SetLevelChild(1, true);
}
