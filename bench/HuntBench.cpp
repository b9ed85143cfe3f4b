// Time to the dinosaur's first bite on a hero who stands still, per seed and frame rate:
// build/bench/grallow_hunt [SECONDS [FIRST_SEED LAST_SEED]]. Prints one row a seed.
#include "tests/soak/HuntRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 300;
    const unsigned first = argc > 3 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    const unsigned last = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 20;
    const std::vector<double> rates{10, 60, 144};
    std::printf("seed");
    for (const double fps : rates) std::printf("  %5.0f fps", fps);
    std::printf("   (seconds of game time to the first bite; - none within %.0f s)\n", seconds);
    int bitten = 0;
    double stepSeconds = 0;
    std::uint64_t steps = 0;
    for (unsigned seed = first; seed <= last; ++seed) {
        std::printf("%4u", seed);
        for (const double fps : rates) {
            const auto start = std::chrono::steady_clock::now();
            const soak::HuntResult result = soak::RunHunt(seed, fps, seconds);
            stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            steps += result.Steps;
            bitten += result.Bitten;
            if (result.Bitten) {
                std::printf("  %9.2f", result.SecondsToBite);
            } else {
                std::printf("  %9s", "-");
            }
        }
        std::printf("\n");
    }
    std::printf("bitten in %d of %zu runs; %.2f us of real time per step, game building included\n", bitten,
                static_cast<std::size_t>(last - first + 1) * rates.size(), stepSeconds / static_cast<double>(steps) * 1e6);
    return 0;
}
