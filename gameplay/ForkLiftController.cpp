#include "gameplay/ForkLiftController.h"

#include "gameplay/FindButton.h"
#include "platform/Engine.h"

void ForkLiftController::Start() {
    if (!upButton) upButton = FindButton("Up1");
    if (!downButton) downButton = FindButton("Down1");
    auto me = self<ForkLiftController>();
    // Owned by the lift: a click after the lift is gone reaches nothing.
    if (upButton) upButton->onClick.AddListener(me, [me] { me->StartMove(true); });
    if (downButton) downButton->onClick.AddListener(me, [me] { me->StartMove(false); });
}

void ForkLiftController::StartMove(bool up) {
    moveUp = up;
    moveDown = !up;
    // Each click schedules its own stop: the first one due ends the movement.
    Invoke("StopMove", kMoveSeconds, &ForkLiftController::StopMove);
}

void ForkLiftController::StopMove() {
    moveUp = false;
    moveDown = false;
}

void ForkLiftController::Update() {
    float step = speed * eng::E().time.deltaTime();
    eng::Transform& t = fork->transform;
    if (moveUp && t.localPosition.y < maxHeight) t.Translate(t.up() * step);
    if (moveDown && t.localPosition.y > minHeight) t.Translate(-t.up() * step);
}
