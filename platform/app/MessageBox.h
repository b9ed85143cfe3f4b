// The error box shown when the game cannot start.
#pragma once

#include <functional>
#include <string>

namespace app {

enum class BoxEnd {
    Closed,     // the player closed it (or something else ended the box)
    NoDisplay,  // no box could be shown
    Stopped,    // `stop` said so: the box was taken down
};

// A modal error box with one OK button (Return or Esc close it); needs no window of the game's
// own and works before or after SDL's video is up. The box runs in a child process of its own,
// with the signals' default handling and its own process group, which ends with the game: the
// game's handlers never reach it, and a game killed outright takes it along. While it is up,
// `stop` (when given) is asked about every 20 ms; once it answers yes the box goes at once.
[[nodiscard]] BoxEnd ShowErrorBox(const std::string& title, const std::string& text,
                                  const std::function<bool()>& stop = {});

}  // namespace app
