// The locator drawings of the map: the grid-square and CAP lattices and the locator read-out
// beside the cursor read-out (declared with the map hooks).
#pragma once
#include "maps/map_hooks.h"
