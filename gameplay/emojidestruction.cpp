/*
 * Deactivates its own object through a named invocation scheduled at each enable.
 */
#include "gameplay/emojidestruction.h"

#include "platform/Object.h"

void emojidestruction::OnEnable() {
    Invoke("destruction", kShowSeconds, &emojidestruction::destruction);
}

void emojidestruction::destruction() {
    gameObject().SetActive(false);
}
