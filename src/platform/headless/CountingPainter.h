#pragma once
// A painter that draws nothing and only counts, batching as the real one does, for logic tests
// that need a stage but no pixels.

#include <vector>

#include "platform/Painter.h"

namespace platform::headless {

class CountingPainter : public Painter {
  public:
    CountingPainter(int width, int height) : width_(width), height_(height) {}

    std::shared_ptr<GpuTexture> createTexture(const Bitmap& pixels, bool smooth) override;
    std::shared_ptr<GpuTexture> createRenderTarget(int width, int height) override;
    void updateTexture(GpuTexture& texture, const Bitmap& pixels) override;
    void setRenderTarget(GpuTexture* target) override;
    void clear(Color color) override;
    void setClip(std::optional<RectI> clip) override;
    void drawTriangles(const GpuTexture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendMode blend) override;
    void flush() override;
    // Transparent pixels of the current target's size.
    Bitmap readPixels() override;
    int outputWidth() const override;
    int outputHeight() const override;
    bool supportsMaskBlend() const override { return true; }
    Stats stats() const override { return stats_; }
    void resetStats() override { stats_ = {}; }

    int texturesCreated() const { return texturesCreated_; }

  private:
    int width_, height_;
    GpuTexture* target_ = nullptr;
    bool pending_ = false;
    const GpuTexture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    int pendingTriangles_ = 0;
    int texturesCreated_ = 0;
    Stats stats_;
};

}  // namespace platform::headless
