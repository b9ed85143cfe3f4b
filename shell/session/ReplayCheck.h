// `grallow --replay FILE --check`: the recording played without a window as fast as it goes.
#pragma once

#include "shell/session/SessionOptions.h"

#include <ostream>
#include <string>

// Plays options.Replay with the meshes of the data folder (FindDataFolder of exeFolder and
// `configuredData`) and writes "<digest> <steps> steps, <games> games" to `out`; 0. A recording
// cut short says so on `err` and still plays up to its end. A bad recording or missing data: the
// error on `err`, 1.
int RunReplayCheck(const SessionOptions& options, const std::string& exeFolder, const std::string& configuredData,
                   std::ostream& out, std::ostream& err);
