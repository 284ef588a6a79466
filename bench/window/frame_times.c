// Loaded into the game with LD_PRELOAD by side_by_side.py. Writes one line a turn of the loop to $FRAMELOG: when the
// turn's work began (ms, monotonic clock), its wall and thread processor time (ms), and whether it showed a frame.
// A turn's work runs from the return of one wait for events to the start of the next. A turn shows a frame when it
// presents through the renderer or updates the window's surface, whole or in rectangles: a build may do either. The
// mark is a flag, so a turn that does both, or one inside the other, counts once.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef union SDL_Event SDL_Event;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

static FILE* out;
static double lastWall = -1;
static double lastCpu;
static int presented;

static double now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static int (*real)(SDL_Event*, int);
    if (!real) {
        real = (int (*)(SDL_Event*, int))dlsym(RTLD_NEXT, "SDL_WaitEventTimeout");
        const char* file = getenv("FRAMELOG");
        out = fopen(file ? file : "/dev/null", "w");
        setvbuf(out, NULL, _IOFBF, 1 << 22); // Written at exit, so that the log costs the turns nothing.
    }
    const double wall = now(CLOCK_MONOTONIC);
    const double cpu = now(CLOCK_THREAD_CPUTIME_ID);
    if (lastWall >= 0) {
        fprintf(out, "%.3f %.4f %.4f %d\n", lastWall, wall - lastWall, cpu - lastCpu, presented);
    }
    presented = 0;
    const int result = real(event, timeout);
    lastWall = now(CLOCK_MONOTONIC);
    lastCpu = now(CLOCK_THREAD_CPUTIME_ID);
    return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) {
        real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    }
    presented = 1;
    real(renderer);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*);
    if (!real) {
        real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    }
    presented = 1;
    return real(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int);
    if (!real) {
        real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    }
    presented = 1;
    return real(window, rects, count);
}
