#pragma once
// The tilting drum: turns about its pivot's x axis on the buttons "Up2" and "Down2". Tilting up
// hides its water and level child 1, tilting down shows them.
#include "gameplay/StepRotator.h"

class DrumTruck : public StepRotator {
  public:
    static eng::Ref<DrumTruck> instance;  // the drum truck that started last

    eng::Ref<eng::Object> water;  // also shown by the vehicle's "DrumTruck" contact
    float maxXRotation = 50;      // degrees
    float minXRotation = -5;

    DrumTruck() : StepRotator({Axis::X, "Up2", "Down2"}) {}
    void Start() override;

  protected:
    float MaxAngle() const override { return maxXRotation; }
    float MinAngle() const override { return minXRotation; }
    void OnUpTurn() override;
    void OnDownTurn() override;
};
