#pragma once
// The painter over an SDL_Renderer: batches consecutive triangles of one texture and blend
// into a single SDL_RenderGeometry call, and draws into the letterbox viewport of the window.

#include <SDL.h>

#include <vector>

#include "platform/Painter.h"

namespace platform::sdl {

class SdlPainter : public Painter {
  public:
    // The renderer stays owned by the caller and must outlive the painter and its textures.
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // The part of the window the stage and the overlay draw into, in device pixels.
    void setViewport(RectI viewport);
    RectI viewport() const { return viewport_; }
    // Blacks out the whole window, letterbox bars included, at the start of a frame.
    void beginFrame();
    void present();

    std::shared_ptr<GpuTexture> createTexture(const Bitmap& pixels, bool smooth) override;
    std::shared_ptr<GpuTexture> createRenderTarget(int width, int height) override;
    void updateTexture(GpuTexture& texture, const Bitmap& pixels) override;
    void setRenderTarget(GpuTexture* target) override;
    void clear(Color color) override;
    void setClip(std::optional<RectI> clip) override;
    void drawTriangles(const GpuTexture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendMode blend) override;
    void flush() override;
    Bitmap readPixels() override;
    int outputWidth() const override;
    int outputHeight() const override;
    bool supportsMaskBlend() const override { return customBlends_; }
    Stats stats() const override { return stats_; }
    void resetStats() override { stats_ = {}; }

    SDL_Renderer* renderer() const { return renderer_; }
    // The name SDL gives the renderer in use ("opengl", "opengles2", "software").
    const char* rendererName() const;

  private:
    SDL_BlendMode sdlBlend(BlendMode blend) const;
    void applyClip();

    SDL_Renderer* renderer_;
    // Textures outliving the painter leave their SDL textures to the renderer's own clean-up.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    // Colour-only triangles are drawn with this: the software renderer ignores blend modes
    // on untextured geometry.
    SDL_Texture* white_ = nullptr;
    bool customBlends_ = false;
    RectI viewport_{};
    GpuTexture* target_ = nullptr;
    std::optional<RectI> clip_;

    // The pending batch.
    const GpuTexture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    Stats stats_;
};

}  // namespace platform::sdl
