/*
 * Builds the map as the world's child and remembers its address.
 */
#include "terrain/u_World.h"

#include "terrain/u_Map.h"

TWorld::TWorld() : Map(&Add<TMap>(30, 30)) {}
