#pragma once
// What the scene graph draws with: textured triangles in device pixels, batched by the
// implementation so that consecutive draws with one texture and state become one call.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/Bitmap.h"

namespace platform {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Same layout as SDL_Vertex: position in device pixels, colour (tint and alpha), texture
// coordinates 0..1.
struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

// Normal drawn into a transparent render target leaves colour times alpha there, so a target
// holds premultiplied colour: masks scale its colour and alpha alike, and it is drawn back with
// a premultiplied mode, since straight blending would multiply its colour by alpha once more.
enum class BlendMode : std::uint8_t {
    Normal,    // source over
    Multiply,  // destination colour times source colour; serves premultiplied sources as is
    Add,
    MaskAlpha,        // multiplies the destination's colour and alpha by the source alpha
    Premultiplied,    // source over, for a source whose colour already carries its alpha
    AddPremultiplied  // Add, for such a source
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
};

class GpuTexture {
  public:
    virtual ~GpuTexture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

class Painter {
  public:
    struct Stats {
        int drawCalls = 0;  // batches handed to the GPU
        int triangles = 0;
    };

    virtual ~Painter() = default;

    virtual std::shared_ptr<GpuTexture> createTexture(const Bitmap& pixels, bool smooth) = 0;
    virtual std::shared_ptr<GpuTexture> createRenderTarget(int width, int height) = 0;
    virtual void updateTexture(GpuTexture& texture, const Bitmap& pixels) = 0;

    // nullptr draws into the window (or the headless frame). Changing the target removes the
    // clip.
    virtual void setRenderTarget(GpuTexture* target) = 0;
    virtual void clear(Color color) = 0;
    // In pixels of the current target; nullopt removes the clip.
    virtual void setClip(std::optional<RectI> clip) = 0;
    // A null texture draws the vertex colours alone.
    virtual void drawTriangles(const GpuTexture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend) = 0;
    // Sends the pending batch; the painter also flushes on every state change.
    virtual void flush() = 0;
    // Pixels of the current target, after a flush.
    virtual Bitmap readPixels() = 0;

    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // Whether MaskAlpha and the premultiplied modes work; false on the software renderer,
    // where the scene applies masks on the CPU and draws straight-alpha pictures instead.
    virtual bool supportsMaskBlend() const = 0;

    virtual Stats stats() const = 0;
    virtual void resetStats() = 0;

  protected:
    // The checks every painter makes on the pixels it is handed, worded alike.
    static void requirePicture(const Bitmap& pixels) {
        if (pixels.empty())
            throw std::invalid_argument("cannot make a texture of an empty picture");
    }
    static void requireSameSize(const GpuTexture& texture, const Bitmap& pixels) {
        if (pixels.width != texture.width() || pixels.height != texture.height()) {
            throw std::invalid_argument("texture update of " + std::to_string(pixels.width) + "x" +
                                        std::to_string(pixels.height) + " pixels into a " +
                                        std::to_string(texture.width()) + "x" +
                                        std::to_string(texture.height()) + " texture");
        }
    }
};

}  // namespace platform
