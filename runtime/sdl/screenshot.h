// Drawing the stage off screen: into a texture of the device size, read back as pixels or a PNG file.
// Shared by the window (automation screenshots) and the headless backend.
#pragma once
#include <SDL.h>

#include <string>

namespace tvx {

class Renderer;
class Stage;

// Draws the stage on an opaque black background into a w x h target and returns its pixels as an
// RGB24 surface (caller frees), or nullptr with the reason in error.
SDL_Surface* renderStageToSurface(Renderer& renderer, Stage& stage, int w, int h, std::string& error);

// The same, written to path as a PNG.
bool renderStageToPng(Renderer& renderer, Stage& stage, int w, int h, const std::string& path, std::string& error);

}  // namespace tvx
