// What moves on screen between two game steps: the hero's view and the dinosaur's body and pose.
// Before the last step of a frame they keep their frames (scene::Node::KeepFrame), and the frame
// is drawn that far between those and the present ones, so a display faster than the 60 Hz steps
// sees smooth motion while the game's state stays as the steps left it.
#pragma once

class TGame;

void KeepMoverFrames(TGame& game);
