// A round of play as the status bar and the minutes follow it, without the window: the game's
// clocks on its steps, the status tick that ends the game, and the new game started after the end.
#pragma once

#include "shell/layout/StatusBar.h"
#include "shell/session/StepTimer.h"

#include <cstdint>

class TGame;
class THero;

// The bar shows the stats from before the hero's Tick, then the Tick runs; when Live is below zero
// after it, the bar shows the end and `minutes` stops. True when the game is over.
bool StatusTick(THero& hero, StatusBar& bar, StepTimer& minutes);

// After each game step: the step is counted; every 18th brings the status tick, every 3,600th a
// minute lived on the bar (the tick first, as the window's timers ran them). True on the step
// whose tick ends the game; from then on the minutes and the game time stand.
bool RoundStep(RoundClocks& clocks, THero& hero, StatusBar& bar, std::int32_t& minutesLived);

// Restarts `game` (a new world from the random generator as it stands), shows the new hero's stats
// on the bar as a game starts it, sets minutesLived to 0 and starts the clocks again. When the new
// world cannot be built the exception leaves everything as it was.
void NewGame(TGame& game, StatusBar& bar, RoundClocks& clocks, std::int32_t& minutesLived);
