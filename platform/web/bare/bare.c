/* The yardstick for the game's start-up in a browser: an SDL2 window with an OpenGL ES 3
   (WebGL2) context that clears and presents, built with the same toolchain and libraries,
   served and measured the same way (Module.firstFrameAt). */
#include <SDL.h>
#include <GLES3/gl3.h>
#include <emscripten.h>

static SDL_Window* window;

static void frame(void* unused) {
    (void)unused;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(1.0f, 0.91f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    EM_ASM({ if (!Module.firstFrameAt) Module.firstFrameAt = performance.now(); });
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    emscripten_set_main_loop_arg(frame, NULL, 0, 1);
    return 0;
}
