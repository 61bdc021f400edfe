#pragma once
// One vehicle slot of a level: which vehicle template it spawns (or which vehicle placed in the
// level template it stands for) and the child index that vehicle switches for its tool effect.
#include <string>

#include "gameplay/PlayerInfo.h"
#include "platform/Handle.h"
#include "platform/Resources.h"

struct VehicleData {
    std::string vehicleName;              // label for the level designer; nothing reads it
    bool isActive = false;                // inactive slots are skipped
    eng::Template playerPrefab;           // the vehicle template; its root carries PlayerInfo
    eng::Ref<PlayerInfo> playerInstance;  // the slot's vehicle in the running level
    int childIndex = 0;                   // copied into PlayerInfo::childToEnable at spawn
    bool hasSpawned = false;              // this slot created its vehicle

    // Active and with a template: the slot takes part in the level start.
    bool TakesPart() const;
};
