/*
 * Counts the draw calls and triangles a scene would cost. Consecutive draws with the same texture
 * and blend mode gather in one pending batch, and flush() turns that batch into one draw call.
 * Changing the target, clearing or setting a clip closes the batch first. The statistics hold
 * flushed batches only, so flush before reading them.
 */
#include "platform/headless/CountingPainter.h"

namespace platform::headless {

namespace {

class CountedTexture : public GpuTexture {
  public:
    CountedTexture(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }

  private:
    int width_, height_;
};

}  // namespace

std::shared_ptr<GpuTexture> CountingPainter::createTexture(const Bitmap& pixels, bool) {
    requirePicture(pixels);
    ++texturesCreated_;
    return std::make_shared<CountedTexture>(pixels.width, pixels.height);
}

std::shared_ptr<GpuTexture> CountingPainter::createRenderTarget(int width, int height) {
    ++texturesCreated_;
    return std::make_shared<CountedTexture>(width, height);
}

void CountingPainter::updateTexture(GpuTexture& texture, const Bitmap& pixels) {
    requireSameSize(texture, pixels);
    // Triangles already waiting were meant to show the old pixels, so their batch ends here;
    // updating another texture leaves the batch open.
    if (&texture == batchTexture_)
        flush();
}

void CountingPainter::setRenderTarget(GpuTexture* target) {
    // Choosing the current target again must not split a batch.
    if (target == target_)
        return;
    flush();
    target_ = target;
}

void CountingPainter::clear(Color) {
    flush();
}

void CountingPainter::setClip(std::optional<RectI>) {
    flush();
}

void CountingPainter::drawTriangles(const GpuTexture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.empty())
        return;
    // Tests pending_ and not the texture, because a null texture is also a valid batch key.
    if (pending_ && (texture != batchTexture_ || blend != batchBlend_))
        flush();
    pending_ = true;
    batchTexture_ = texture;
    batchBlend_ = blend;
    // Three indices make a triangle: two draws of 6 indices in one batch add up to 4 triangles and
    // one draw call.
    pendingTriangles_ += static_cast<int>(indices.size() / 3);
}

void CountingPainter::flush() {
    if (!pending_)
        return;
    ++stats_.drawCalls;
    stats_.triangles += pendingTriangles_;
    pending_ = false;
    pendingTriangles_ = 0;
    batchTexture_ = nullptr;
}

Bitmap CountingPainter::readPixels() {
    flush();
    return Bitmap(outputWidth(), outputHeight());
}

int CountingPainter::outputWidth() const {
    return target_ ? target_->width() : width_;
}
int CountingPainter::outputHeight() const {
    return target_ ? target_->height() : height_;
}

}  // namespace platform::headless
