// The yardstick for the game's start-up: a plain SDL2 program that opens a window (or, with
// SDL_VIDEODRIVER=offscreen, an offscreen one) and its OpenGL renderer, draws a screen's worth of
// textured quads, waits for the GPU and prints the same line as the game's --startup-probe.
// Built with the benchmarks (build/tovanix_plain_first_frame) and run beside the game by build/tovanix_bench.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double msSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double startS = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - startS) * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    int w = argc > 2 ? std::atoi(argv[1]) : 500, h = argc > 2 ? std::atoi(argv[2]) : 800;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* win = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) return 1;
    // A screen's worth of art: a full-screen backdrop in a texture of the screen's size (uploading its
    // pixels is part of drawing it, as the game's first frame uploads its splash), and some forty things
    // on it from one small texture.
    auto texture = [r](int tw, int th, Uint32 light, Uint32 dark) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        std::vector<Uint32> pixels(static_cast<size_t>(tw) * th);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = ((i / tw + i % tw) & 16) ? light : dark;
        SDL_UpdateTexture(t, nullptr, pixels.data(), tw * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    constexpr int kSide = 256, kQuads = 40;
    SDL_Texture* backdrop = texture(w, h, 0xFFE0F4FFu, 0xFFC0E0F4u);
    SDL_Texture* tex = texture(kSide, kSide, 0xFF6BD6FFu, 0xC0E0F4FFu);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, backdrop, nullptr, nullptr);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int q = 1; q <= kQuads; ++q) {
        float x = static_cast<float>((q * 97) % w), y = static_cast<float>((q * 193) % h), s = 90;
        SDL_Color c{255, 255, 255, 255};
        int b = static_cast<int>(v.size());
        v.push_back({{x, y}, c, {0, 0}});
        v.push_back({{x + s, y}, c, {1, 0}});
        v.push_back({{x + s, y + s}, c, {1, 1}});
        v.push_back({{x, y + s}, c, {0, 1}});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    SDL_RenderPresent(r);
    std::printf("startup-probe: first frame drawn %.1f ms after process start\n", msSinceProcessStart());
    std::fflush(stdout);
    SDL_DestroyTexture(tex);
    SDL_DestroyTexture(backdrop);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
