// Telling a graphics card from a GL that rasterises on the processor (Mesa's llvmpipe, softpipe,
// swrast), as under a virtual display or on a machine without a graphics driver. Loading such a
// GL costs time and about 85 MB more than SDL's own software renderer.
#pragma once

struct SDL_Renderer;

namespace engine {

// True where no graphics device can be seen at all (Linux without /dev/dri or /dev/nvidia*), so
// that trying a hardware renderer could only load a processor GL.
bool noGraphicsDevice();
// Whether the renderer draws through a processor GL.
bool drawsOnTheProcessor(SDL_Renderer* renderer);

}  // namespace engine
