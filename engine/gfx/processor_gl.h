// Telling a graphics card from a GL that rasterises on the processor (Mesa's llvmpipe, softpipe,
// swrast), as under a virtual display or on a machine without a graphics driver. For pictures
// such a GL is slower than SDL's own software renderer, and loading it costs a hundred megabytes.
#pragma once

struct SDL_Renderer;

namespace engine {

// True where no graphics device can be seen at all (Linux without /dev/dri or /dev/nvidia*), so
// that trying a hardware renderer could only load a processor GL.
bool noGraphicsDevice();
// Whether the renderer draws through a processor GL.
bool drawsOnTheProcessor(SDL_Renderer* renderer);

}  // namespace engine
