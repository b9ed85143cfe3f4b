// grallow_make_fixtures [FOLDER]: records the fixture games into FOLDER (tests/replay/fixtures by
// default) with their expected digests in digests.txt. Run it when a change of the game's rules
// changes the digests on purpose (`cmake --build build --target grallow_fixtures`, which also
// writes them in the first format into format1/ with to_format1.py), and commit the new files
// with the change, saying why. Exit 1 when a game no longer shows what it is for.
#include "shell/session/GameDigest.h"
#include "tests/replay/FixtureGames.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1]) : replay::FixtureDir();
    std::filesystem::create_directories(dir);
    std::ofstream digests(dir / "digests.txt");
    digests << "# name, end state digest, steps, games (made by grallow_make_fixtures)\n";
    int status = 0;
    for (const replay::FixtureGame& game : replay::FixtureGames()) {
        const replay::FixtureRun run = replay::RecordFixture(game, std::filesystem::absolute(dir / (std::string(game.Name) + ".rec")));
        const std::string missing = replay::MissingFromRun(game, run);
        if (!missing.empty()) {
            std::cerr << game.Name << ": the game no longer shows " << missing << "\n";
            status = 1;
        }
        digests << game.Name << " " << DigestText(run.Digest) << " " << run.Steps << " " << run.Games << "\n";
        std::cout << game.Name << ": " << DigestText(run.Digest) << ", " << run.Steps << " steps, " << run.Games
                  << " games, file " << std::filesystem::file_size(dir / (std::string(game.Name) + ".rec")) << " bytes\n";
    }
    digests.flush();
    if (!digests) {
        std::cerr << (dir / "digests.txt").string() << ": cannot be written\n";
        return 1;
    }
    return status;
}
