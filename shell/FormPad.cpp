// The gamepad's buttons that ask something of the window rather than of the hero: Start pauses
// and resumes as P does, Back shows and hides the keys as F1 does.
#include "shell/Main.h"

void TmForm::PadCommandGiven(PadCommand command) {
    switch (command) {
        case PadCommand::Pause: PadPause(); break;
        case PadCommand::ShowKeys: PadShowKeys(); break;
        case PadCommand::None: break;
    }
}

void TmForm::PadPause() { TogglePause(); }

void TmForm::PadShowKeys() { showKeys_ = !showKeys_; }
