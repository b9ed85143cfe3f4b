/*
 * Carries a round's state to the status bar and the minutes timer, at its ticks and when it starts
 * over.
 */
#include "shell/GameRound.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/StatusTexts.h"

bool StatusTick(THero& hero, StatusBar& bar, app::Timer& minutes, std::uint64_t nowMs) {
    ShowStats(bar, hero.Live, hero.Eat, hero.Water, hero.Power);
    hero.Tick();
    if (!IsGameOver(hero.Live)) return false;
    ShowGameOver(bar, true);
    minutes.SetEnabled(false, nowMs);
    return true;
}

void NewGame(TGame& game, StatusBar& bar, app::Timer& minutes, std::int32_t& minutesLived, std::uint64_t nowMs) {
    game.Restart();
    // Taken only after Restart, so the stats shown are the new game's.
    const THero& hero = *game.Hero;
    ShowGameOver(bar, false);
    ShowStats(bar, hero.Live, hero.Eat, hero.Water, hero.Power);
    minutesLived = 0;
    ShowMinutes(bar, minutesLived);
    // Switched off first, since a restart may come while the timer still runs.
    minutes.SetEnabled(false, nowMs);
    minutes.SetEnabled(true, nowMs);
}
