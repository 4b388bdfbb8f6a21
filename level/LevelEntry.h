#pragma once
#include "engine/Services.h"

// Entrance callbacks: each stores itself as the way back into its level and requests the
// level's setup.
void enterTutorial();
void enterLevel11();
void enterLevel12();
void enterLevel21();
void enterLevel22();
void enterLevel31();
void enterLevel32();
void enterOverworld();
void enterMultiplayer();

// The entrance that requests `request` (a level request), or null.
Callback entranceForRequest(int request);
