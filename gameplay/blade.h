#pragma once
// The bulldozer blade: turns about its pivot's x axis on the buttons "Up" and "Down"; while it
// rises level child 1 is shown, while it sinks hidden.
#include "gameplay/StepRotator.h"

class blade : public StepRotator {
  public:
    static eng::Ref<blade> instance;  // the blade that started last

    eng::Ref<eng::Object> Break_Road;  // shown by the vehicle's "Tractor" contact
    float maxXRotation = 50;           // degrees
    float minXRotation = -5;

    blade() : StepRotator({Axis::X, "Up", "Down"}) {}
    void Start() override;

  protected:
    float MaxAngle() const override { return maxXRotation; }
    float MinAngle() const override { return minXRotation; }
    void OnUpTurn() override;
    void OnDownTurn() override;
};
