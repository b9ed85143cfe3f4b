// What must hold after every frame of a long game, however the player plays.
#pragma once

#include <string>

class TGame;

namespace soak {

// The first broken rule, as "<what> = <value>" (with where it stands for a walker or an item), or
// empty when all hold:
// - every position, angle, speed, countdown, animation position and stat of the hero, the
//   dinosaur and the food items is finite;
// - the stats stay within what their rates allow (Live never above 100, Eat, Water and Power at
//   most one step below 0 or above their caps), the pitch within -85..70, the headings 0..360;
// - the hero's and the dinosaur's footprints stand on free interior tiles, and neither falls out
//   of the world; the hero's cell is the one under it;
// - each food item lies on the ground of a free interior tile within 20 units of its centre;
// - the node frames (the hero's yaw and pitch, the dinosaur's body) agree with the angles they
//   were given to within a degree.
// Allocates nothing unless a rule is broken.
[[nodiscard]] std::string FindFault(const TGame& Game);

}  // namespace soak
