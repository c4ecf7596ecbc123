/*
 * Stands in for the GPU with buffers in memory: a draw is copied into a log and then filled at
 * once into the current target. The target and the clip stay as they are until set again, so they
 * have to be set before the draw they are meant for. Nothing is queued, so pixels can be read
 * right after a draw. Textures handed in must come from this painter's own texture class, since
 * they are cast down without a check.
 */
#pragma once
// A painter for tests: records every drawTriangles call and rasterises the triangles into
// plain pixel buffers (nearest sampling), so tests can count draws and read pictures back.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Painter.h"

namespace scene::testing {

class FakeTexture : public platform::GpuTexture {
  public:
    explicit FakeTexture(platform::Bitmap pixels) : pixels(std::move(pixels)) {}
    int width() const override { return pixels.width; }
    int height() const override { return pixels.height; }
    platform::Bitmap pixels;
};

class FakePainter : public platform::Painter {
  public:
    struct Call {
        // Null for plain coloured triangles. The pointer does not keep the texture alive, so
        // compare it rather than follow it once the owner may be gone.
        const platform::GpuTexture* texture;
        std::vector<platform::Vertex> vertices;
        std::vector<int> indices;
        platform::BlendMode blend;
        // Null when the draw went to the window.
        const platform::GpuTexture* target;
    };

    FakePainter(int width, int height, bool maskBlend = true)
        : screen_(std::make_shared<FakeTexture>(platform::Bitmap(width, height))),
          maskBlend_(maskBlend) {}

    std::vector<Call> calls;
    // Holds on to each upload, so a texture stays readable after its owner lets go. Render targets
    // are not listed.
    std::vector<std::shared_ptr<FakeTexture>> created;  // by createTexture, in order

    std::shared_ptr<platform::GpuTexture> createTexture(const platform::Bitmap& pixels,
                                                        bool) override {
        created.push_back(std::make_shared<FakeTexture>(pixels));
        return created.back();
    }
    std::shared_ptr<platform::GpuTexture> createRenderTarget(int w, int h) override {
        return std::make_shared<FakeTexture>(platform::Bitmap(w, h));
    }
    void updateTexture(platform::GpuTexture& texture, const platform::Bitmap& pixels) override {
        // Replaces the whole bitmap, so the size may change with it.
        static_cast<FakeTexture&>(texture).pixels = pixels;
    }
    void setRenderTarget(platform::GpuTexture* target) override {
        // Null leads back to the window. A target is not kept alive here and must outlive its use.
        target_ = target ? static_cast<FakeTexture*>(target) : screen_.get();
    }
    // Fills the whole target; the clip is not applied.
    void clear(platform::Color c) override {
        auto& px = target_->pixels;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                auto* p = px.pixel(x, y);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    }
    void setClip(std::optional<platform::RectI> clip) override { clip_ = clip; }
    std::optional<platform::RectI> clip() const { return clip_; }
    void drawTriangles(const platform::GpuTexture* texture,
                       std::span<const platform::Vertex> vertices, std::span<const int> indices,
                       platform::BlendMode blend) override {
        // The spans belong to the caller, so vertices and indices are copied to stay readable
        // after the call.
        calls.push_back({texture,
                         {vertices.begin(), vertices.end()},
                         {indices.begin(), indices.end()},
                         blend,
                         target_ == screen_.get() ? nullptr : target_});
        // Three indices make a triangle; one or two left over at the end are not drawn.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            fillTriangle(static_cast<const FakeTexture*>(texture),
                         vertices[static_cast<std::size_t>(indices[i])],
                         vertices[static_cast<std::size_t>(indices[i + 1])],
                         vertices[static_cast<std::size_t>(indices[i + 2])], blend);
    }
    void flush() override {}
    platform::Bitmap readPixels() override { return target_->pixels; }
    int outputWidth() const override { return screen_->pixels.width; }
    int outputHeight() const override { return screen_->pixels.height; }
    bool supportsMaskBlend() const override { return maskBlend_; }
    // The number of draws is the length of the log, so clearing `calls` also sets it back to 0.
    Stats stats() const override { return {static_cast<int>(calls.size()), 0}; }
    void resetStats() override { calls.clear(); }

    const platform::Bitmap& screen() const { return screen_->pixels; }
    // Calls drawn into the window (not into render targets).
    std::vector<const Call*> screenCalls() const {
        // The pointers lead into `calls` and go stale when a further draw makes it grow or when it
        // is cleared.
        std::vector<const Call*> out;
        for (const Call& c : calls)
            if (!c.target)
                out.push_back(&c);
        return out;
    }

  private:
    // Tests the centre of each pixel in the triangle's bounding box, mixes colour and texture
    // position from the corners, then blends. Vertex positions are taken as pixels of the current
    // target.
    void fillTriangle(const FakeTexture* tex, const platform::Vertex& a, const platform::Vertex& b,
                      const platform::Vertex& c, platform::BlendMode blend) {
        auto& dst = target_->pixels;
        // Twice the area, with a sign for the winding. The weights below are divided by it, so
        // both windings fill alike.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // A triangle without area covers nothing and would mean a division by zero.
        if (std::fabs(area) < 1e-6f)
            return;
        // The box is cut to the target, so no pixel outside the buffer is touched.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 =
            std::min(dst.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 =
            std::min(dst.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // The right and bottom edges are outside: x = 10 with w = 5 lets through 10 to 14.
                if (clip_ && (x < clip_->x || y < clip_->y || x >= clip_->x + clip_->w ||
                              y >= clip_->y + clip_->h))
                    continue;
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // The share of corner `a`: 1 at that corner, 0 on the opposite edge, negative
                // beyond it.
                const float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
                const float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
                const float wc = 1 - wa - wb;
                // Top-left style rule: shared edges are filled once.
                if (wa < 0 || wb < 0 || wc < 0 || (wa == 0 && wb == 0))
                    continue;
                float src[4] = {
                    (wa * a.r + wb * b.r + wc * c.r) / 255, (wa * a.g + wb * b.g + wc * c.g) / 255,
                    (wa * a.b + wb * b.b + wc * c.b) / 255, (wa * a.a + wb * b.a + wc * c.a) / 255};
                if (tex) {
                    const float u = wa * a.u + wb * b.u + wc * c.u,
                                v = wa * a.v + wb * b.v + wc * c.v;
                    // At u = 1 a texture 8 wide would give column 8, so it is held to 7.
                    const int tx = std::clamp(static_cast<int>(u * tex->pixels.width), 0,
                                              tex->pixels.width - 1);
                    const int ty = std::clamp(static_cast<int>(v * tex->pixels.height), 0,
                                              tex->pixels.height - 1);
                    const auto* t = tex->pixels.pixel(tx, ty);
                    for (int k = 0; k < 4; ++k)
                        src[k] *= static_cast<float>(t[k]) / 255;
                }
                auto* d = dst.pixel(x, y);
                auto put = [](float v) {
                    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                };
                // What is there already, as 0 to 1, read before the pixel is overwritten.
                float dd[4] = {d[0] / 255.0f, d[1] / 255.0f, d[2] / 255.0f, d[3] / 255.0f};
                // The factors the SDL painter uses.
                switch (blend) {
                    // The colour is weighted by its alpha here: white at 0.5 over black gives 0.5,
                    // stored as 128.
                    case platform::BlendMode::Normal:
                        for (int k = 0; k < 3; ++k)
                            dd[k] = src[k] * src[3] + dd[k] * (1 - src[3]);
                        dd[3] = src[3] + dd[3] * (1 - src[3]);
                        break;
                    // With an opaque source this is the plain product: 0.5 on 0.5 gives 0.25.
                    case platform::BlendMode::Multiply:
                        for (int k = 0; k < 4; ++k)
                            dd[k] = src[k] * dd[k] + dd[k] * (1 - src[3]);
                        break;
                    // The alpha of the target is left as it was.
                    case platform::BlendMode::Add:
                        for (int k = 0; k < 3; ++k)
                            dd[k] += src[k] * src[3];
                        break;
                    // The source colour plays no part; its alpha scales all four channels, so 0
                    // wipes the pixel.
                    case platform::BlendMode::MaskAlpha:
                        for (float& channel : dd)
                            channel *= src[3];
                        break;
                    // The colour already contains its alpha, and weighting it again would darken
                    // soft edges.
                    case platform::BlendMode::Premultiplied:
                        for (int k = 0; k < 4; ++k)
                            dd[k] = src[k] + dd[k] * (1 - src[3]);
                        break;
                    case platform::BlendMode::AddPremultiplied:
                        for (int k = 0; k < 3; ++k)
                            dd[k] += src[k];
                        break;
                }
                // Sums above 1, as adding can give, are held to 255 instead of wrapping round.
                for (int k = 0; k < 4; ++k)
                    d[k] = put(dd[k]);
            }
    }

    std::shared_ptr<FakeTexture> screen_;
    // Must be declared after `screen_`: members are set up in this order and this one reads it.
    FakeTexture* target_ = screen_.get();
    std::optional<platform::RectI> clip_;
    bool maskBlend_;
};

}  // namespace scene::testing
