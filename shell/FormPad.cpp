// The gamepad's buttons that ask something of the window rather than of the hero. The pause and
// the keys on screen come with the pause; until then Start and Back are taken and do nothing.
#include "shell/Main.h"

void TmForm::PadCommandGiven(PadCommand command) {
    switch (command) {
        case PadCommand::Pause: PadPause(); break;
        case PadCommand::ShowKeys: PadShowKeys(); break;
        case PadCommand::None: break;
    }
}

void TmForm::PadPause() {}

void TmForm::PadShowKeys() {}
