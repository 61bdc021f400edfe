#pragma once
// A one-shot checkpoint: the first "Player" collider that enters hides the marker, plays the
// sound and shows the effect for particleTime seconds of game time. It stays spent.
#include "platform/Component.h"
#include "platform/Media.h"
#include "platform/Object.h"
#include "platform/Physics.h"

class CheckPoint : public eng::Component {
  public:
    eng::Ref<eng::Object> Checkpint;  // the marker, best a different object from this one
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<eng::Object> particleEffect;
    float particleTime = 2;  // seconds of game time
    bool isTriggered = false;

    void OnTriggerEnter(eng::Collider& other) override;

  private:
    void HideEffect();
};
