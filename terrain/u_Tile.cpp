/*
 * Places a tile on the 400-unit grid and keeps its stored height and drawn position in step.
 */
#include "terrain/u_Tile.h"

TTile::TTile(int Row, int Col) : Row(Row), Col(Col) {
    ProxyOptions = scene::pooObjects;
    Position = {400.0f * static_cast<float>(Row), 0.0f, 400.0f * static_cast<float>(Col)};
    SetDirection({0.0f, 1.0f, 0.0f});
    Scale = glm::vec3(4.0f);
}

void TTile::SetHeight(float H) {
    Position.y = H;
    Height = H;
}

void TTile::AddHeight(float D) {
    Height = Height + D;
    // Clamped before Position.y is set: 1100 plus 200 stops at 1200.
    if (Height < -400.0f) {
        Height = -400.0f;
    } else if (Height > 1200.0f) {
        Height = 1200.0f;
    }
    Position.y = Height;
}
