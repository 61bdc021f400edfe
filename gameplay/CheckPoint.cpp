#include "gameplay/CheckPoint.h"

void CheckPoint::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag != "Player" || isTriggered) return;
    isTriggered = true;
    Checkpint->SetActive(false);
    if (audioSource) audioSource->Play();
    if (particleEffect) {
        particleEffect->SetActive(true);
        // An invocation, not a routine: it still fires when this object is the hidden marker.
        Invoke("HideEffect", particleTime, &CheckPoint::HideEffect);
    }
}

void CheckPoint::HideEffect() {
    if (particleEffect) particleEffect->SetActive(false);
}
