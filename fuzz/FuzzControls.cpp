// The input is Controls.ini. Whatever it holds, the game plays: the file is left as it was, no key
// holds two actions, the look's speed stays within its range, and the report shows no control byte
// and no more than twenty lines and a count.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzDir.h"
#include "shell/files/ControlsFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

bool NoKeyHoldsTwoActions(const PlayerOptions& options) {
    std::vector<BoundKey> all;
    for (const std::vector<BoundKey>& keys : options.Keys) all.insert(all.end(), keys.begin(), keys.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (std::find(all.begin() + static_cast<std::ptrdiff_t>(i) + 1, all.end(), all[i]) != all.end()) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InScratchDir scratch;
    fuzz::WriteFile("Controls.ini", {data, size});
    std::ostringstream report;
    const PlayerOptions options = LoadControls(report);
    std::ifstream in("Controls.ini", std::ios::binary);
    const std::vector<char> after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fuzz::Require(after.size() == size && std::equal(after.begin(), after.end(), reinterpret_cast<const char*>(data)),
                  "the player's file is left as it was");
    fuzz::Require(NoKeyHoldsTwoActions(options), "no key holds two actions");
    fuzz::Require(options.MouseSensitivity >= 0.05f && options.MouseSensitivity <= 20, "the sensitivity is in range");
    const std::string said = report.str();
    fuzz::Require(std::none_of(said.begin(), said.end(), [](char c) { return static_cast<unsigned char>(c) < ' ' && c != '\n'; }),
                  "no control byte of the file reaches the report");
    fuzz::Require(static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n')) <= ControlsReader::KeptProblems + 1,
                  "a file of bad lines says twenty and how many more");
    return 0;
}
