/*
 * Calls the shared EnableMenuAdLoader on every enable, keeping no state.
 */
#include "frontend/ads/MainMenuadloader.h"

#include "frontend/ads/MenuAdLoader.h"

void MainMenuadloader::OnEnable() {
    EnableMenuAdLoader();
}
