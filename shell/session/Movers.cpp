/*
 * Has the hero, its view nodes, the dinosaur and its head keep their frames as the start of
 * blending.
 */
#include "shell/session/Movers.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"

void KeepMoverFrames(TGame& game) {
    THero& hero = *game.Hero;
    TDino& dino = *game.Dino;
    hero.KeepFrame();
    hero.YawNode->KeepFrame();
    hero.PitchNode->KeepFrame();
    dino.KeepFrame();  // with its pose
    dino.Head->KeepFrame();
}
