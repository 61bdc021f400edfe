#include "gameplay/StepRotator.h"

#include "gameplay/FindButton.h"
#include "platform/Engine.h"

void StepRotator::Start() {
    upButton = FindButton(setup_.upName);
    downButton = FindButton(setup_.downName);
    auto me = self<StepRotator>();
    // Owned by the tool: a click after the tool is gone reaches nothing.
    if (upButton) upButton->onClick.AddListener(me, [me] { me->BeginStep(true); });
    if (downButton) downButton->onClick.AddListener(me, [me] { me->BeginStep(false); });
}

float StepRotator::PivotAngle() const {
    eng::Vec3 e = fork->transform.localEulerAngles();
    float a = eng::Repeat360(setup_.axis == Axis::X ? e.x : e.y);
    return a > 180.0f ? a - 360.0f : a;
}

void StepRotator::BeginStep(bool up) {
    // The steps run on the vehicle; a vehicle that is switched off has no tool to move.
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(Step(up));
}

eng::Routine StepRotator::Step(bool up) {
    float timeLeft = kStepSeconds;
    while (timeLeft > 0) {
        float dt = eng::E().time.deltaTime();
        TurnOnce(up, dt);
        timeLeft -= dt;
        co_await eng::NextFrame{};
    }
}

void StepRotator::TurnOnce(bool up, float dt) {
    float angle = PivotAngle();
    if (up ? !(angle < MaxAngle()) : !(angle > MinAngle())) return;
    if (up)
        OnUpTurn();
    else
        OnDownTurn();
    float degrees = (up ? speed : -speed) * dt;
    fork->transform.Rotate(setup_.axis == Axis::X ? eng::Vec3{degrees, 0, 0}
                                                  : eng::Vec3{0, degrees, 0});
}
