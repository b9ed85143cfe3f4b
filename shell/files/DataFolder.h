// Where the game's data (models, sky, dinosaur, sounds) is read from: a folder fixed when the game
// is built, beside the executable by default, never the folder the player started it from.
#pragma once

#include <string>

// `configured` when absolute, else `configured` inside `exeFolder`; lexically normal, with a
// trailing "/".
[[nodiscard]] std::string DataFolderOf(const std::string& exeFolder, const std::string& configured);

// DataFolderOf, checked: throws IoError naming the path looked in when nothing or no folder
// stands there.
[[nodiscard]] std::string FindDataFolder(const std::string& exeFolder, const std::string& configured);
