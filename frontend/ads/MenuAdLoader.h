#pragma once
// What the main menu's and the level grid's ad loaders do when their object becomes enabled:
// the game runs again (time scale 1); the mediation banner is shown when the facade exists,
// otherwise the reader is asked once per run to create the ad-caller object.
void EnableMenuAdLoader();
