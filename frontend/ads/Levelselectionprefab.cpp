/*
 * Passes each enable of its object to the shared EnableMenuAdLoader.
 */
#include "frontend/ads/Levelselectionprefab.h"

#include "frontend/ads/MenuAdLoader.h"

void Levelselectionprefab::OnEnable() {
    EnableMenuAdLoader();
}
