/*
 * Puts a food item on a random free tile and, at each update, tests it against a box around the
 * hero. An eaten item is moved rather than deleted, so the game's pointers to it stay valid.
 */
#include "creatures/u_Obj.h"

#include "creatures/u_Hero.h"
#include "terrain/u_Map.h"
#include "terrain/u_ModLib.h"
#include "utils/Random.h"
#include "utils/Wide.h"

TObj::TObj(THero& Hero, TMap& Map) {
    ProxyOptions = scene::pooObjects;
    MasterObject = MushModel.get();
    SetDirection({0, 1, 0});
    this->Hero = &Hero;
    this->Map = &Map;
    // SetPos reads Map, so it must follow the assignment above.
    SetPos();
}

void TObj::SetPos() {
    int r = 0;
    int c = 0;
    // Draws again until a free tile comes up; a map without one would keep this looping forever.
    do {
        r = Random(Map->Rows);
        c = Random(Map->Cols);
    } while (!Map->Tiles[r][c]->IsFree);
    Position = Map->Tiles[r][c]->Position;
    Position.x = static_cast<float>(static_cast<Wide>(Position.x) - 20 + Random(40));
    Position.z = static_cast<float>(static_cast<Wide>(Position.z) - 20 + Random(40));
}

void TObj::Update() {
    const glm::vec3& P = Position;
    const glm::vec3& H = Hero->Position;
    const TShape& S = Hero->Shape;
    // Wide comparisons, all strict; the -X side reaches twice as far.
    if (!(static_cast<Wide>(H.x) + 2 * static_cast<Wide>(S.MinX) < P.x)) return;
    if (!(P.x < static_cast<Wide>(H.x) + S.MaxX)) return;
    if (!(P.z < static_cast<Wide>(H.z) + S.MaxZ)) return;
    if (!(static_cast<Wide>(H.z) + S.MinZ < P.z)) return;
    if (!(static_cast<Wide>(H.y) - 5 < P.y)) return;
    if (!(P.y < static_cast<Wide>(H.y) + S.Height)) return;
    Hero->Eat = static_cast<float>(Hero->Eat + 5.0L);
    if (Hero->Eat > 100) Hero->Eat = 100;
    SetPos();
}
