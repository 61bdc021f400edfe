#pragma once
// On the on-foot player: notices a parked vehicle coming within reach of its trigger and shows
// the interact button. The vehicle operations read what it noticed last.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Physics.h"

class PlayerInteractor : public eng::Component {
  public:
    static eng::Ref<PlayerInteractor> instance;  // set when the component awakes

    // The vehicle last come within reach, with its indices; kept after it goes out of reach.
    eng::Ref<eng::Object> Temp;
    eng::Ref<eng::Object> InteractBtn;  // a button with an image
    int Carindex = 0;
    int ColourIndex = 0;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
