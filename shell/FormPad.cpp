// The gamepad's buttons that ask something of the window rather than of the hero: Start pauses
// and resumes as P does, Back shows and hides the keys as F1 does.
#include "shell/Main.h"

void TmForm::PadCommandGiven(PadCommand command) {
    switch (command) {
        case PadCommand::Pause: TogglePause(); break;
        case PadCommand::ShowKeys: ToggleKeys(); break;
        case PadCommand::None: break;
    }
}
