/*
 * Unloads unused assets, then collects garbage, and shows the banner only if the facade exists.
 */
#include "frontend/ads/Gameplayprefab.h"

#include "ads/Adscaller.h"
#include "platform/Engine.h"

void Gameplayprefab::Awake() {
    auto& quality = eng::E().quality;
    quality.UnloadUnusedAssets();
    quality.CollectGarbage();
    if (Adscaller::instance) Adscaller::instance->show_smartbanner();
}
