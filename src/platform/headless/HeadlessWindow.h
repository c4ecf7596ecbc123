#pragma once
// Frames with no display: SDL's offscreen video driver (OpenGL through EGL), or a picture in
// memory drawn by SDL's software renderer when no GL context can be had.

#include <memory>

#include "platform/sdl/SdlWindow.h"

namespace platform::headless {

enum class HeadlessRenderer {
    Gpu,      // offscreen GL, falling back to software
    Software  // always the in-memory software renderer
};

// Throws std::runtime_error when not even the software renderer starts.
std::unique_ptr<sdl::SdlWindow> openHeadlessWindow(int width, int height,
                                                   HeadlessRenderer preference);

// Keeps one offscreen GL window open until the process ends. GL drivers unloaded with the last
// window leave their allocations unreachable, which leak checkers report as ours; tests that
// draw on the GPU call this first.
void keepOffscreenGpuLoaded();

}  // namespace platform::headless
