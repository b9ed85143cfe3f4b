// The world root: hangs under the scene's game root and holds the map and the creatures.
#pragma once

#include "platform/scene/DummyCube.h"

class TMap;

class TWorld : public scene::DummyCube {
public:
    // Builds the 32 x 32 map with its generated terrain.
    TWorld();

    TMap* Map = nullptr;  // a child of the world
};
