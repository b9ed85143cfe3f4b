// A food item: a mushroom lying on a free tile, eaten when the hero walks over it.
#pragma once

#include "platform/scene/ProxyObject.h"

class TMap;
class THero;

class TObj : public scene::ProxyObject {
public:
    // Draws the shared mushroom mesh and places itself (SetPos).
    TObj(THero& Hero, TMap& Map);

    TMap* Map = nullptr;
    THero* Hero = nullptr;

    // The pickup test: when the item lies in the open box from 50 units on the hero's -X side to 25
    // on its +X side, 25 either side in Z, and from 5 below the feet to Height above, the hero
    // gains 5 Eat (up to 100) and the item moves elsewhere.
    void Update();
    // Moves the item to a random point within 20 units of the centre of a random free tile.
    void SetPos();
};
