// Preloaded into the real game by bench/startup/first_frame.sh: notes when the first frame reaches
// the screen and, after a number of frames, the peak resident memory, then ends the game.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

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

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*) = NULL;
    static long frames = 0;
    static long last = 1;
    if (real == NULL) {
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        const char* limit = getenv("PROBE_FRAMES");
        if (limit != NULL) last = strtol(limit, NULL, 10);
    }
    real(window);
    if (++frames == 1) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        fprintf(stderr, "probe: first frame at %lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
    }
    if (frames >= last) {
        fprintf(stderr, "probe: peak resident %ld KiB after %ld frames\n", PeakResidentKiB(), frames);
        fflush(stderr);
        _exit(0);
    }
}
