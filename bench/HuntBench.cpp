// How soon the dinosaur bites.
// build/bench/grallow_hunt [SECONDS [FIRST_SEED LAST_SEED]]: a hero who stands still, per seed and
// frame rate; one row a seed.
// build/bench/grallow_hunt heroes [SECONDS [FIRST_SEED LAST_SEED [JOBS [RUNS_FILE]]]]: eight kinds of
// scripted hero at 60 frames a second, the seeds shared out over JOBS processes (default 6); one
// row a kind ("roaring": runs with 3 roars or more within 10 s; "stuck": runs where the dinosaur
// stayed within 200 units for 10 s outside the hero's cell), and every run into RUNS_FILE.
#include "bench/HuntHeroes.h"
#include "tests/soak/HuntRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs every seed at each of the three rates and prints the row piece by piece as runs finish. The
// seed range needs both ends: a first seed without a last one is ignored and 1 to 20 is used.
int StandingRates(int argc, char** argv) {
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
            // The clock spans the whole of RunHunt, so the closing average spreads the cost of
            // building each game over its steps: 2 s over 1,000,000 steps prints as 2.00 us.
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

// One run as the parent reads it back; Kind is the index into hunt::AllHeroes, not the enum value.
struct Row {
    int Kind = 0;
    unsigned Seed = 0;
    hunt::RunResult Result;
};

// Each process writes its runs as text lines into its own temporary file.
void WriteRun(std::FILE* Out, int Kind, unsigned Seed, const hunt::RunResult& R) {
    // The cause goes last because it may contain spaces, as "no route" does, and so must be read
    // to the end of the line. A run that never stuck writes "-", which keeps the field from being
    // empty.
    std::fprintf(Out, "%d %u %d %.4f %d %.1f %d %d %d %s\n", Kind, Seed, R.Bitten ? 1 : 0, R.SecondsToBite,
                 R.Stuck ? 1 : 0, R.StuckAt, R.HadTarget ? 1 : 0, R.Roars, R.MostRoarsIn10s,
                 R.Stuck ? R.Cause.c_str() : "-");
}

// Reads one line of WriteRun's format, so the two must change together. Returns false at the end
// of the file, which ends the caller's loop.
bool ReadRun(std::FILE* In, Row& Out) {
    int bitten = 0;
    int stuck = 0;
    int hadTarget = 0;
    char cause[64] = {};
    // The blank closing the format skips the space before the cause, so fgets starts at its first
    // letter.
    if (std::fscanf(In, "%d %u %d %lf %d %lf %d %d %d ", &Out.Kind, &Out.Seed, &bitten, &Out.Result.SecondsToBite,
                    &stuck, &Out.Result.StuckAt, &hadTarget, &Out.Result.Roars, &Out.Result.MostRoarsIn10s) != 9) {
        return false;
    }
    // The buffer takes 62 characters of cause besides the newline and the terminator; a longer one
    // would spill into the next read.
    if (!std::fgets(cause, sizeof cause, In)) return false;
    cause[std::strcspn(cause, "\n")] = 0;
    Out.Result.Bitten = bitten != 0;
    Out.Result.Stuck = stuck != 0;
    Out.Result.HadTarget = hadTarget != 0;
    Out.Result.Cause = cause;
    return true;
}

// Sorts its own copy. An even count averages the middle two: 10, 20, 30, 40 gives 25. An empty
// list gives 0, so a kind that was never bitten shows a median of 0.0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Forks the workers, gathers their rows, then prints the table. Here argv[1] is the word "heroes",
// so each number sits one place later than in StandingRates.
int Heroes(int argc, char** argv) {
    const double seconds = argc > 2 ? std::atof(argv[2]) : 300;
    const unsigned first = argc > 4 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
    const unsigned last = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 200;
    const int jobs = std::max(1, argc > 5 ? std::atoi(argv[5]) : 6);
    const char* runsFile = argc > 6 ? argv[6] : nullptr;

    // Processes, not threads: the game's random generator and the current directory are the
    // program's own.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::FILE*> outs;
    std::vector<pid_t> children;
    for (int j = 0; j < jobs; ++j) {
        // Opened before the fork, so parent and child share the open file and no name has to be
        // passed.
        std::FILE* out = std::tmpfile();
        if (!out) {
            std::perror("tmpfile");
            return 1;
        }
        // Empties the buffer first, so the child does not inherit a copy of pending text.
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        if (pid == 0) {
            // Seeds are dealt out in turn: with first 1 and 6 jobs, process 2 takes 3, 9, 15 and
            // so on. No seed is run twice, and the shares differ by one seed at most.
            for (unsigned seed = first + static_cast<unsigned>(j); seed <= last; seed += static_cast<unsigned>(jobs)) {
                for (std::size_t k = 0; k < hunt::AllHeroes.size(); ++k) {
                    WriteRun(out, static_cast<int>(k), seed, hunt::RunHero(hunt::AllHeroes[k], seed, seconds));
                }
            }
            // _exit leaves stdio buffers unwritten, so without this flush the last rows would be
            // lost. It also keeps the child from running the parent's exit handlers.
            std::fflush(out);
            _exit(0);
        }
        outs.push_back(out);
        children.push_back(pid);
    }
    std::vector<Row> rows;
    for (std::size_t j = 0; j < children.size(); ++j) {
        int status = 0;
        // Waiting comes before reading, so the file is complete by then. One failed child ends the
        // whole bench rather than giving a table with runs left out.
        waitpid(children[j], &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "a bench process failed (status %d)\n", status);
            return 1;
        }
        // The file position is shared across the fork and stands where the child stopped writing.
        std::rewind(outs[j]);
        for (Row row; ReadRun(outs[j], row);) rows.push_back(row);
        std::fclose(outs[j]);
    }
    // Rows arrive grouped by process; sorting by kind and seed makes their order independent of
    // the number of jobs.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.Seed < b.Seed;
    });
    if (runsFile) {
        std::FILE* f = std::fopen(runsFile, "w");
        if (!f) {
            std::perror(runsFile);
            return 1;
        }
        for (const Row& row : rows) WriteRun(f, row.Kind, row.Seed, row.Result);
        std::fclose(f);
    }

    std::printf("seeds %u-%u, %.0f s of game time at 60 fps, %d processes, %.0f s of real time\n", first, last, seconds,
                jobs, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::printf("%-16s %5s %8s %8s %9s %8s %6s  %s\n", "hero", "runs", "<=120 s", "<=300 s", "median s", "roaring",
                "stuck", "causes (no such place on the map)");
    for (std::size_t k = 0; k < hunt::AllHeroes.size(); ++k) {
        int runs = 0;
        int in120 = 0;
        int inAll = 0;
        int stuck = 0;
        int noPlace = 0;
        int roaring = 0;  // runs with 3 roars or more within 10 s
        // Holds bitten runs only, so the median says nothing of the runs in which the hero
        // survived.
        std::vector<double> times;
        std::map<std::string, int> causes;
        for (const Row& row : rows) {
            if (row.Kind != static_cast<int>(k)) continue;
            ++runs;
            // HadTarget is false when the map had no place of the sort this hero looks for; such
            // runs still count in the shares.
            noPlace += !row.Result.HadTarget;
            roaring += row.Result.MostRoarsIn10s >= 3;
            if (row.Result.Bitten) {
                times.push_back(row.Result.SecondsToBite);
                in120 += row.Result.SecondsToBite <= 120;
                ++inAll;
            }
            if (row.Result.Stuck) {
                ++stuck;
                ++causes[row.Result.Cause];
            }
        }
        std::string causeText;
        // The map keeps causes in alphabetical order, and the runs without a place follow in
        // brackets: "climb 3; no route 2; (4)".
        for (const auto& [cause, n] : causes) causeText += cause + " " + std::to_string(n) + "; ";
        if (noPlace) causeText += "(" + std::to_string(noPlace) + ")";
        // Percent per run: with 200 runs it is 0.5, so 150 bites print as 75.0%.
        const double share = runs ? 100.0 / runs : 0;
        std::printf("%-16s %5d %7.1f%% %7.1f%% %9.1f %8d %6d  %s\n", hunt::HeroName(hunt::AllHeroes[k]), runs,
                    in120 * share, inAll * share, Median(times), roaring, stuck, causeText.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Any other first argument falls through to StandingRates, which reads it as the number of
    // seconds.
    if (argc > 1 && std::strcmp(argv[1], "heroes") == 0) return Heroes(argc, argv);
    return StandingRates(argc, argv);
}
