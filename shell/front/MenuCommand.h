// What the player asks of a menu, whichever hand asks it: the keyboard's arrows, Enter and Esc,
// the mouse's pointing and clicks, the gamepad's pad and buttons.
#pragma once

enum class MenuCommand { Up, Down, Left, Right, Activate, Back };
