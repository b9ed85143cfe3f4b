// The main window's frame and timer handlers.
#include "shell/Main.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/SoundPlayer.h"
#include "shell/StatusTexts.h"

#include <initializer_list>

void TmForm::InfoTimerTimer() {
    THero& hero = *Game->Hero;
    SDL_SetWindowTitle(window_->Handle(), FpsCaption(BaseCaption, Viewer->FramesPerSecond()).c_str());
    Status.guiLive->Text.Set(StatText(hero.Live));
    Status.guiEat->Text.Set(StatText(hero.Eat));
    Status.guiWater->Text.Set(StatText(hero.Water));
    Status.guiPower->Text.Set(StatText(hero.Power));
    Viewer->ResetPerformanceMonitor();
    // The bar shows the stats from before this tick; the end is judged on those after it.
    hero.Tick();
    if (IsGameOver(hero.Live)) {
        for (app::Label* label : {Status.guiLive, Status.guiEat, Status.guiWater, Status.guiPower, Status.Label4,
                                  Status.Label1, Status.Label3, Status.Label5}) {
            label->Visible = false;
        }
        Status.Panel1->Text.Set(GameOverText());
        ProcTimer.SetEnabled(false, SDL_GetTicks64());
    }
}

void TmForm::ProcTimerTimer() {
    ++MinutesLived;
    Status.guiMT->Text.Set(std::to_string(MinutesLived));
}
