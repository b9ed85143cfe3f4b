// Preloaded into the real game by bench/startup/first_frame.sh: notes when the first frame reaches
// the screen and, after a number of frames, the peak resident memory, then ends the game. With
// PROBE_STEPS set it also notes the steps of the start: the probe loaded (the program's libraries
// linked), the window and the GL context made, the first frame's drawing handed to the driver
// (entering the first swap), that drawing done (a glFinish there) and the second frame shown.
// With PROBE_RATE_FROM=K it notes the frames a second from frame K to the last. With PROBE_SEED=S
// the game's clocks start so that its first reading of them seeds its generator with S: the
// steady clock counts from 0 at its first reading, the system clock reads S then and runs on.
// With PROBE_FRAME_TIMES set it prints every frame's time, swap to swap, in ms, and the wall clock.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;

static int Steps(void) {
    static int steps = -1;
    if (steps < 0) steps = getenv("PROBE_STEPS") != NULL ? 1 : 0;
    return steps;
}

static void Note(const char* what) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    fprintf(stderr, "probe: %s at %lld.%09ld\n", what, (long long)now.tv_sec, now.tv_nsec);
}

static double Seconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// std::chrono's now() (libstdc++'s _V2 clocks, nanoseconds in one 64-bit count).
static long long Shifted(const char* symbol, long long* base, long long start, long* readings) {
    static int seeded = -1;
    if (seeded < 0) seeded = getenv("PROBE_SEED") != NULL ? 1 : 0;
    long long (*real)(void) = NULL;
    *(void**)&real = dlsym(RTLD_NEXT, symbol);
    const long long now = real();
    if (!seeded) return now;
    if ((*readings)++ == 0) *base = now - start;
    return now - *base;
}

long long _ZNSt6chrono3_V212steady_clock3nowEv(void) {
    static long long base = 0;
    static long readings = 0;
    return Shifted("_ZNSt6chrono3_V212steady_clock3nowEv", &base, 0, &readings);
}

long long _ZNSt6chrono3_V212system_clock3nowEv(void) {
    static long long base = 0;
    static long readings = 0;
    const char* seed = getenv("PROBE_SEED");
    return Shifted("_ZNSt6chrono3_V212system_clock3nowEv", &base, seed != NULL ? strtoll(seed, NULL, 10) : 0, &readings);
}

static void Step(const char* what) {
    if (!Steps()) return;
    char line[64];
    snprintf(line, sizeof line, "step %s", what);
    Note(line);
}

__attribute__((constructor)) static void Loaded(void) { Step("loaded"); }

static long PeakResidentKiB(void) {
    FILE* status = fopen("/proc/self/status", "r");
    if (status == NULL) return -1;
    char line[256];
    long kib = -1;
    while (fgets(line, sizeof line, status) != NULL) {
        if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
    }
    fclose(status);
    return kib;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, unsigned flags) {
    static SDL_Window* (*real)(const char*, int, int, int, int, unsigned) = NULL;
    if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "SDL_CreateWindow");
    Step("window-asked");
    SDL_Window* window = real(title, x, y, w, h, flags);
    Step("window");
    return window;
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    static SDL_GLContext (*real)(SDL_Window*) = NULL;
    if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_CreateContext");
    SDL_GLContext context = real(window);
    Step("context");
    return context;
}

// The driver's glFinish, found in the libGL the game has loaded (libepoxy opens it itself).
static void Finish(void) {
    void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (gl == NULL) return;
    void (*finish)(void) = NULL;
    *(void**)&finish = dlsym(gl, "glFinish");
    if (finish != NULL) finish();
    dlclose(gl);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*) = NULL;
    static long frames = 0;
    static long last = 1;
    if (real == NULL) {
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        const char* limit = getenv("PROBE_FRAMES");
        if (limit != NULL) last = strtol(limit, NULL, 10);
    }
    if (frames == 0 && Steps()) {
        Step("drawn");
        Finish();
        Step("finished");
    }
    real(window);
    static int times = -1;
    static double lastSwap = 0.0;
    if (times < 0) times = getenv("PROBE_FRAME_TIMES") != NULL ? 1 : 0;
    if (times) {
        const double now = Seconds();
        struct timespec wall;
        clock_gettime(CLOCK_REALTIME, &wall);
        if (lastSwap > 0.0) {
            fprintf(stderr, "probe: frame %ld %.2f ms at %lld.%03ld\n", frames + 1, (now - lastSwap) * 1000.0,
                    (long long)wall.tv_sec, wall.tv_nsec / 1000000);
        }
        lastSwap = now;
    }
    if (++frames == 1) Note("first frame");
    if (frames == 2) Step("second");
    static long rateFrom = -1;
    static double rateStart = 0.0;
    if (rateFrom < 0) {
        const char* from = getenv("PROBE_RATE_FROM");
        rateFrom = from != NULL ? strtol(from, NULL, 10) : 0;
    }
    if (rateFrom > 0 && frames == rateFrom) rateStart = Seconds();
    if (rateFrom > 0 && frames >= last && last > rateFrom) {
        fprintf(stderr, "probe: %.2f frames a second from frame %ld to %ld\n",
                (double)(frames - rateFrom) / (Seconds() - rateStart), rateFrom, frames);
    }
    if (frames >= last) {
        fprintf(stderr, "probe: peak resident %ld KiB after %ld frames\n", PeakResidentKiB(), frames);
        fflush(stderr);
        _exit(0);
    }
}
