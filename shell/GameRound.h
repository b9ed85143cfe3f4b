// A round of play as the status bar and the minutes follow it, without the window: the 300 ms
// status tick that ends the game, and the new game started after the end.
#pragma once

#include "platform/app/Timer.h"
#include "shell/StatusBar.h"

#include <cstdint>

class TGame;
class THero;

// The bar shows the stats from before the hero's Tick, then the Tick runs; when Live is below zero
// after it, the bar shows the end and `minutes` stops. True when the game is over.
bool StatusTick(THero& hero, StatusBar& bar, app::Timer& minutes, std::uint64_t nowMs);

// Restarts `game` (a new world from the random generator as it stands), shows the new hero's stats
// on the bar as a game starts it, sets minutesLived to 0 and runs `minutes` again from nowMs. When
// the new world cannot be built the exception leaves everything as it was.
void NewGame(TGame& game, StatusBar& bar, app::Timer& minutes, std::int32_t& minutesLived, std::uint64_t nowMs);
