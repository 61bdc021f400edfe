#include "gameplay/PlayerInfo.h"

#include "platform/Object.h"

void PlayerInfo::SetActiveState(bool state) {
    gameObject().SetActive(state);
}
