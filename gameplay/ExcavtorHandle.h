#pragma once
// The excavator arm: turns about its pivot's y axis on the buttons "Up1" and "Down1"; while it
// rises level child 1 is hidden, while it sinks shown.
#include "gameplay/StepRotator.h"

class ExcavtorHandle : public StepRotator {
  public:
    static eng::Ref<ExcavtorHandle> Instance;  // the arm that started last

    float maxYRotation = 45;  // degrees
    float minYRotation = -45;

    ExcavtorHandle() : StepRotator({Axis::Y, "Up1", "Down1"}) {}
    void Start() override;

  protected:
    float MaxAngle() const override { return maxYRotation; }
    float MinAngle() const override { return minYRotation; }
    void OnUpTurn() override;
    void OnDownTurn() override;
};
