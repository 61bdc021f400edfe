#pragma once
// A camera cycle for a level: the vehicle's own camera first, then extra scene cameras. Exactly
// one entry is shown; the button "NextCamera" steps to the next one. Every frame this object
// turns towards the tracked vehicle.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ui.h"

class CameraLookAtTrain : public eng::Component {
  public:
    eng::Ref<eng::Object> train;  // the vehicle looked at; found at the first frame when unset
    float speed = 5;              // turn rate of the look-at interpolation, per second
    std::vector<eng::Ref<eng::Object>> extraCameras;
    std::vector<eng::Ref<eng::Object>> cameras;  // built at the first frame
    int index = 0;
    eng::Ref<eng::Button> nextBtn;

    void Start() override;
    // The look-at loop ends when the object is deactivated; it starts again here.
    void OnEnable() override;

    void NextCamera();
    // Shows entry i and hides every other non-empty entry.
    void SwitchCamera(int i);
    static eng::Ref<eng::Button> FindButtonByName(const std::string& btnName);

  private:
    void StartLookAt();
    eng::Routine LookAtLoop();
    eng::RoutineHandle loop_;
};
