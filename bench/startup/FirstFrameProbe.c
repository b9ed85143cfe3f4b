// Preloaded into the real game by bench/startup/first_frame.sh: notes when the first frame reaches
// the screen and, after a number of frames, the peak resident memory, then ends the game. With
// PROBE_STEPS set it also notes the steps of the start: the probe loaded (the program's libraries
// linked), the window and the GL context made, the first frame's drawing handed to the driver
// (entering the first swap), that drawing done (a glFinish there) and the second frame shown.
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
    if (++frames == 1) Note("first frame");
    if (frames == 2) Step("second");
    if (frames >= last) {
        fprintf(stderr, "probe: peak resident %ld KiB after %ld frames\n", PeakResidentKiB(), frames);
        fflush(stderr);
        _exit(0);
    }
}
