/* The baseline of the web version's first-frame figure: a bare SDL2 page that opens the same renderer on
 * the same canvas and draws one texture, built with the same libraries and flags as the game. It tells the
 * page its first frame is on the canvas the way the game does (Module.tovanixFirstFrame). */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static SDL_Texture* texture;
static int told;

static void frame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0xFF, 0xF4, 0xE0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, NULL, NULL);
    SDL_RenderPresent(renderer);
    if (!told) {
        told = 1;
        EM_ASM({
            if (typeof Module.tovanixFirstFrame === 'function') Module.tovanixFirstFrame();
        });
    }
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 400, 640, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (!renderer) return 1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ((Uint32*)s->pixels)[y * 256 + x] = 0xFF000000u | (Uint32)(x << 16) | (Uint32)(y << 8) | 0x80u;
    texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
