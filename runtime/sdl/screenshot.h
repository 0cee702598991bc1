// Drawing the stage off screen: into a texture of the device size (or a hidden window's own framebuffer),
// read back as pixels or a PNG file. Shared by the window (automation screenshots) and the headless backend.
#pragma once
#include <SDL.h>

#include <string>

namespace tvx {

class Renderer;
class Stage;

// How a picture is drawn: into a w x h texture made for it, or, where nothing shows the window (the
// headless backend's hidden one, of that size), into the window's own framebuffer, which costs no
// memory beside it.
enum class DrawInto { NewTarget, Framebuffer };

// Draws the stage on an opaque black background into a w x h target and returns its pixels as an
// RGB24 surface (caller frees), or nullptr with the reason in error.
SDL_Surface* renderStageToSurface(Renderer& renderer, Stage& stage, int w, int h, std::string& error,
                                  DrawInto into = DrawInto::NewTarget);

// The same, written to path as a PNG.
bool renderStageToPng(Renderer& renderer, Stage& stage, int w, int h, const std::string& path, std::string& error,
                      DrawInto into = DrawInto::NewTarget);

}  // namespace tvx
