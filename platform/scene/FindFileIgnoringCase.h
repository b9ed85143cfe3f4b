// Finding a file that a model file names, when the name's letter case is not the file's: the
// platform the game's models were made on did not tell letter case apart in file names.
#pragma once

#include <string>

namespace scene {

// The path to open for `name`, a file named inside a model file (relative to the current directory
// when not absolute). `name` itself when it exists; otherwise, component by component, the one
// entry of each folder whose name equals the component ignoring ASCII letter case (exact components
// are kept as they are). When some component has no such entry, or more than one, `name` comes
// back unchanged, so that the caller's error names the file as the model gives it. Only for names
// read from model files: the game's own data paths are opened by their exact names.
[[nodiscard]] std::string FindFileIgnoringCase(const std::string& name);

// The same for a file that `modelFile` names: a relative name is taken in the model file's own
// folder, so a model read by its full path finds its images without a change of directory.
[[nodiscard]] std::string FindFileBeside(const std::string& modelFile, const std::string& name);

}  // namespace scene
