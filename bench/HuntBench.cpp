// How soon the dinosaur bites.
// build/bench/grallow_hunt [SECONDS [FIRST_SEED LAST_SEED]]: a hero who stands still, per seed and
// frame rate; one row a seed.
// build/bench/grallow_hunt heroes [SECONDS [FIRST_SEED LAST_SEED [JOBS [RUNS_FILE [PLANS]]]]]: scripted
// heroes at 60 frames a second, footwork included, each to its first bite, and death runs with food
// and water kept up; the seeds shared out over JOBS processes (default 6); one row a plan (PLANS:
// their numbers, comma-separated, default all), and every run into RUNS_FILE. Per row: bitten
// within 10/60/120/300 s, dead within 300 s, alive after 600 s (the 10-minute rows), bites started
// and the share dropped before the jaws closed, hurts and the share at point blank (centres under
// 60 apart), first bites more than 60 degrees off the heading, shares of steps with the eye inside
// the posed mesh, the soles all over 20 above the ground, a sole over 15 below it, a part in a
// wall (all sampled every 8th step), and runs where the dinosaur stayed within 200 units for 10 s
// landing no bite.
// build/bench/grallow_hunt table RUNS_FILE...: the same table from runs files of earlier runs.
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

struct Row {
    int Plan = 0;
    unsigned Seed = 0;
    hunt::RunResult Result;
};

using hunt::HeroKind;
using hunt::RunMode;
// First bites of every hero, then deaths with food and water kept up; the good fleer also over
// 10 minutes, and in the gentle game.
const std::vector<hunt::RunPlan> Plans{
    {HeroKind::Stand, RunMode::FirstBite, 0},        {HeroKind::WalkFar, RunMode::FirstBite, 0},
    {HeroKind::RandomWalk, RunMode::FirstBite, 0},   {HeroKind::Flee, RunMode::FirstBite, 0},
    {HeroKind::FleeSprint, RunMode::FirstBite, 0},   {HeroKind::Water, RunMode::FirstBite, 0},
    {HeroKind::Terrace, RunMode::FirstBite, 0},      {HeroKind::WallPit, RunMode::FirstBite, 0},
    {HeroKind::Edge, RunMode::FirstBite, 0},         {HeroKind::Corner, RunMode::FirstBite, 0},
    {HeroKind::TimedEdge, RunMode::FirstBite, 0},    {HeroKind::Circle, RunMode::FirstBite, 0},
    {HeroKind::FleeMaze, RunMode::FirstBite, 0},     {HeroKind::FleeMazeOpen, RunMode::FirstBite, 0},
    {HeroKind::RandomWalk, RunMode::Death, 0},       {HeroKind::FleeMaze, RunMode::Death, 0},
    {HeroKind::FleeMazeOpen, RunMode::Death, 600},   {HeroKind::RandomWalk, RunMode::DeathGentle, 0},
    {HeroKind::FleeMazeOpen, RunMode::DeathGentle, 600},
};

std::string PlanName(const hunt::RunPlan& plan) {
    std::string name = hunt::HeroName(plan.Kind);
    if (plan.Mode == RunMode::Death) name += " (death)";
    if (plan.Mode == RunMode::DeathGentle) name += " (gentle)";
    return name;
}

// Each process writes its runs as text lines into its own temporary file.
void WriteRun(std::FILE* Out, int Plan, unsigned Seed, const hunt::RunResult& R) {
    std::fprintf(Out, "%d %u %d %.4f %d %.4f %d %.1f %d %d %d %d %d %d %d %d %llu %llu %llu %llu %llu %s\n", Plan, Seed,
                 R.Bitten ? 1 : 0, R.SecondsToBite, R.Dead ? 1 : 0, R.SecondsToDeath, R.Stuck ? 1 : 0, R.StuckAt,
                 R.HadTarget ? 1 : 0, R.Roars, R.MostRoarsIn10s, R.BitesStarted, R.BitesDropped, R.Hurts,
                 R.HurtsPointBlank, R.FirstBiteOffDegrees, static_cast<unsigned long long>(R.Steps),
                 static_cast<unsigned long long>(R.EyeInside), static_cast<unsigned long long>(R.FeetAbove),
                 static_cast<unsigned long long>(R.SoleBelow), static_cast<unsigned long long>(R.WallSteps),
                 R.Stuck ? R.Cause.c_str() : "-");
}

bool ReadRun(std::FILE* In, Row& Out) {
    int bitten = 0;
    int dead = 0;
    int stuck = 0;
    int hadTarget = 0;
    unsigned long long steps = 0, eye = 0, above = 0, below = 0, wall = 0;
    char cause[64] = {};
    hunt::RunResult& r = Out.Result;
    if (std::fscanf(In, "%d %u %d %lf %d %lf %d %lf %d %d %d %d %d %d %d %d %llu %llu %llu %llu %llu ", &Out.Plan,
                    &Out.Seed, &bitten, &r.SecondsToBite, &dead, &r.SecondsToDeath, &stuck, &r.StuckAt, &hadTarget,
                    &r.Roars, &r.MostRoarsIn10s, &r.BitesStarted, &r.BitesDropped, &r.Hurts, &r.HurtsPointBlank,
                    &r.FirstBiteOffDegrees, &steps, &eye, &above, &below, &wall) != 21) {
        return false;
    }
    if (!std::fgets(cause, sizeof cause, In)) return false;
    cause[std::strcspn(cause, "\n")] = 0;
    r.Bitten = bitten != 0;
    r.Dead = dead != 0;
    r.Stuck = stuck != 0;
    r.HadTarget = hadTarget != 0;
    r.Cause = cause;
    r.Steps = steps;
    r.EyeInside = eye;
    r.FeetAbove = above;
    r.SoleBelow = below;
    r.WallSteps = wall;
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

// One row a plan among Rows.
void PrintTable(const std::vector<Row>& rows) {
    std::printf("%-24s %4s %6s %6s %6s %6s %6s %7s %6s %7s %6s %5s %6s %6s %6s %6s %6s %5s  %s\n", "hero", "runs",
                "<=10s", "<=60s", "<=120s", "<=300s", "dead", "alive600", "med s", "bites", "drop%", "hurts", "pblank%",
                "off>60", "eye%", "above%", "below%", "wall%", "stuck: causes (no such place on the map)");
    for (std::size_t k = 0; k < Plans.size(); ++k) {
        int runs = 0, in10 = 0, in60 = 0, in120 = 0, in300 = 0, dead300 = 0, alive600 = 0, stuck = 0, noPlace = 0;
        long long bites = 0, dropped = 0, hurts = 0, blank = 0, off60 = 0;
        unsigned long long steps = 0, eye = 0, above = 0, below = 0, wall = 0;
        std::vector<double> times;
        std::map<std::string, int> causes;
        for (const Row& row : rows) {
            if (row.Plan != static_cast<int>(k)) continue;
            const hunt::RunResult& r = row.Result;
            ++runs;
            noPlace += !r.HadTarget;
            if (r.Bitten) {
                times.push_back(r.SecondsToBite);
                in10 += r.SecondsToBite <= 10;
                in60 += r.SecondsToBite <= 60;
                in120 += r.SecondsToBite <= 120;
                in300 += r.SecondsToBite <= 300;
            }
            dead300 += r.Dead && r.SecondsToDeath <= 300;
            alive600 += !r.Dead;
            bites += r.BitesStarted;
            dropped += r.BitesDropped;
            hurts += r.Hurts;
            blank += r.HurtsPointBlank;
            off60 += r.Hurts > 0 && r.FirstBiteOffDegrees > 60;
            steps += r.Steps;
            eye += r.EyeInside;
            above += r.FeetAbove;
            below += r.SoleBelow;
            wall += r.WallSteps;
            if (r.Stuck) {
                ++stuck;
                ++causes[r.Cause];
            }
        }
        if (runs == 0) continue;
        std::string causeText;
        for (const auto& [cause, n] : causes) causeText += cause + " " + std::to_string(n) + "; ";
        if (noPlace) causeText += "(" + std::to_string(noPlace) + ")";
        const double share = runs ? 100.0 / runs : 0;
        const auto pct = [](double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; };
        const bool long600 = Plans[k].Seconds >= 600;
        std::printf("%-24s %4d %5.1f%% %5.1f%% %5.1f%% %5.1f%% %5.1f%% %7s %6.1f %7lld %5.1f%% %5lld %6.1f%% %6lld %5.2f%% "
                    "%5.2f%% %5.2f%% %4.2f%% %3d: %s\n",
                    PlanName(Plans[k]).c_str(), runs, in10 * share, in60 * share, in120 * share, in300 * share,
                    Plans[k].Mode == RunMode::FirstBite ? 0.0 : dead300 * share,
                    long600 ? (std::to_string(static_cast<int>(alive600 * share + 0.5)) + "%").c_str() : "-",
                    Median(times), bites, pct(static_cast<double>(dropped), static_cast<double>(bites)), hurts,
                    pct(static_cast<double>(blank), static_cast<double>(hurts)), off60,
                    pct(static_cast<double>(eye) * 8, static_cast<double>(steps)),
                    pct(static_cast<double>(above) * 8, static_cast<double>(steps)),
                    pct(static_cast<double>(below) * 8, static_cast<double>(steps)),
                    pct(static_cast<double>(wall) * 8, static_cast<double>(steps)), stuck, causeText.c_str());
    }
}

int Heroes(int argc, char** argv) {
    const double seconds = argc > 2 ? std::atof(argv[2]) : 300;
    const unsigned first = argc > 4 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
    const unsigned last = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 200;
    const int jobs = std::max(1, argc > 5 ? std::atoi(argv[5]) : 6);
    const char* runsFile = argc > 6 ? argv[6] : nullptr;
    // Optional: only the plans whose numbers are listed, comma-separated.
    std::vector<bool> chosen(Plans.size(), argc <= 7);
    if (argc > 7) {
        for (const char* p = argv[7]; *p;) {
            const long k = std::strtol(p, const_cast<char**>(&p), 10);
            if (k >= 0 && static_cast<std::size_t>(k) < Plans.size()) chosen[static_cast<std::size_t>(k)] = true;
            if (*p == ',') ++p;
            else if (*p) break;
        }
    }

    // Processes, not threads: the game's random generator and the current directory are the
    // program's own.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::FILE*> outs;
    std::vector<pid_t> children;
    for (int j = 0; j < jobs; ++j) {
        std::FILE* out = std::tmpfile();
        if (!out) {
            std::perror("tmpfile");
            return 1;
        }
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        if (pid == 0) {
            for (unsigned seed = first + static_cast<unsigned>(j); seed <= last; seed += static_cast<unsigned>(jobs)) {
                for (std::size_t k = 0; k < Plans.size(); ++k) {
                    if (chosen[k]) WriteRun(out, static_cast<int>(k), seed, hunt::RunHero(Plans[k], seed, seconds));
                }
            }
            std::fflush(out);
            _exit(0);
        }
        outs.push_back(out);
        children.push_back(pid);
    }
    std::vector<Row> rows;
    for (std::size_t j = 0; j < children.size(); ++j) {
        int status = 0;
        waitpid(children[j], &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "a bench process failed (status %d)\n", status);
            return 1;
        }
        std::rewind(outs[j]);
        for (Row row; ReadRun(outs[j], row);) rows.push_back(row);
        std::fclose(outs[j]);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.Plan != b.Plan ? a.Plan < b.Plan : a.Seed < b.Seed;
    });
    if (runsFile) {
        std::FILE* f = std::fopen(runsFile, "w");
        if (!f) {
            std::perror(runsFile);
            return 1;
        }
        for (const Row& row : rows) WriteRun(f, row.Plan, row.Seed, row.Result);
        std::fclose(f);
    }

    std::printf("seeds %u-%u, %.0f s of game time at 60 fps, %d processes, %.0f s of real time\n", first, last, seconds,
                jobs, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    PrintTable(rows);
    return 0;
}

}  // namespace

// The table of runs files written by earlier runs (parts of one seed range run apart).
int Table(int argc, char** argv) {
    std::vector<Row> rows;
    for (int i = 2; i < argc; ++i) {
        std::FILE* f = std::fopen(argv[i], "r");
        if (!f) {
            std::perror(argv[i]);
            return 1;
        }
        for (Row row; ReadRun(f, row);) rows.push_back(row);
        std::fclose(f);
    }
    std::printf("%zu runs from %d files\n", rows.size(), argc - 2);
    PrintTable(rows);
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "heroes") == 0) return Heroes(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "table") == 0) return Table(argc, argv);
    return StandingRates(argc, argv);
}
