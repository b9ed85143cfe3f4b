/*
 * Keeps a round's clocks, status bar and end in line with the game's steps: RoundStep advances the
 * clocks, StatusTick runs the hero's tick, NewGame sets everything back. The minutes clock,
 * enabled or not, is also the mark of a round still alive.
 */
#include "shell/session/GameRound.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/layout/StatusTexts.h"

bool StatusTick(THero& hero, StatusBar& bar, StepTimer& minutes) {
    ShowStats(bar, hero.Live, hero.Eat, hero.Water, hero.Power);
    hero.Tick();
    if (!IsGameOver(hero.Live)) return false;
    ShowGameOver(bar, true);
    minutes.SetEnabled(false);
    return true;
}

bool RoundStep(RoundClocks& clocks, THero& hero, StatusBar& bar, std::int32_t& minutesLived) {
    // Read before the tick, which may disable the minutes: the ending step still counts as lived,
    // and later ticks do not report the end again.
    const bool alive = clocks.Minutes.Enabled();
    if (alive) ++clocks.Steps;
    const bool ended = clocks.Tick.Step() && StatusTick(hero, bar, clocks.Minutes) && alive;
    if (clocks.Minutes.Step()) ShowMinutes(bar, ++minutesLived);
    return ended;
}

void NewGame(TGame& game, StatusBar& bar, RoundClocks& clocks, std::int32_t& minutesLived) {
    game.NewGame();
    const THero& hero = *game.Hero;
    ShowGameOver(bar, false);
    ShowStats(bar, hero.Live, hero.Eat, hero.Water, hero.Power);
    minutesLived = 0;
    ShowMinutes(bar, minutesLived);
    clocks = RoundClocks{};
}
