#pragma once
// The tools that turn their pivot in short steps, one step per click of an up or a down button
// of the gameplay screen (blade, DrumTruck, ExcavtorHandle). A step lasts 0.2 s of game time and
// turns the pivot by speed x frame time in every frame while the pivot is inside its limit.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

class StepRotator : public eng::Component {
  public:
    eng::Ref<eng::Object> fork;  // the pivot
    float speed = 50;            // degrees per second of game time
    // Found by name at the first frame; what the template set is replaced.
    eng::Ref<eng::Button> upButton;
    eng::Ref<eng::Button> downButton;

    void Start() override;
    // The pivot's local angle about the tool's axis as a signed angle in (-180, 180]: a stored
    // 350 reads as -10.
    float PivotAngle() const;

    static constexpr float kStepSeconds = 0.2f;

  protected:
    enum class Axis { X, Y };
    struct Setup {
        Axis axis;
        std::string upName;
        std::string downName;
    };
    explicit StepRotator(Setup setup) : setup_(std::move(setup)) {}

    virtual float MaxAngle() const = 0;
    virtual float MinAngle() const = 0;
    // Run before the pivot turns, in every frame of a step that turns.
    virtual void OnUpTurn() = 0;
    virtual void OnDownTurn() = 0;

  private:
    void BeginStep(bool up);
    eng::Routine Step(bool up);
    // Turns once when the pivot is inside the limit of the direction.
    void TurnOnce(bool up, float dt);
    Setup setup_;
};
