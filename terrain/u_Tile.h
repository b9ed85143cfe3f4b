// One grid cell of the terrain: a proxy drawing one of the shared tile meshes at its height.
#pragma once

#include "platform/scene/ProxyObject.h"

class TTile : public scene::ProxyObject {
public:
    // Centred at (400 Row, 0, 400 Col), standing the Z-up mesh upright at four times its size.
    TTile(int Row, int Col);

    int Row = 0;
    int Col = 0;
    float Height = 0.0f;  // equals Position.y after SetHeight and AddHeight
    bool IsWater = false;
    bool IsFree = true;

    // Position.y and Height := H, unclamped.
    void SetHeight(float H);
    // Height += D, kept within -400..1200, then Position.y := Height.
    void AddHeight(float D);
};
