/*
 * Holds pictures as a shared root plus light views of it: each Texture is a rectangle in root
 * pixels, so all regions of a sheet share one decoded copy and one set of GPU textures. PNG bytes
 * are decoded when first needed, or earlier on another thread through decodeAhead, whose result
 * the first call to Root::decoded collects. drawable uploads through Root::upload, picks a level
 * by scale and returns the region as fractions of the root. A failed upload marks the root broken,
 * which stops drawing for every region on it.
 */
#include "scene/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <stdexcept>

#include "platform/ImageDecoder.h"
#include "scene/Guarded.h"

namespace scene {

namespace {

// Half size, each pixel the alpha-weighted mean of four (an odd last row or column counts
// twice): transparent pixels do not darken the edges. Rows are walked by pointer, since the
// world's sheets are halved while the farm opens.
platform::Bitmap halve(const platform::Bitmap& src) {
    // Rounds up, so a width of 5 gives 3; the last output column then reads source column 4 twice.
    // The clamps on the second row and column do this and keep reads inside the picture.
    platform::Bitmap out(std::max(1, (src.width + 1) / 2), std::max(1, (src.height + 1) / 2));
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* rows[2] = {src.pixel(0, std::min(2 * y, src.height - 1)),
                                       src.pixel(0, std::min(2 * y + 1, src.height - 1))};
        std::uint8_t* q = out.pixel(0, y);
        for (int x = 0; x < out.width; ++x, q += 4) {
            const std::size_t left = std::size_t{4} * (2 * x);
            const std::size_t right = std::size_t{4} * std::min(2 * x + 1, src.width - 1);
            const std::uint8_t* p[4] = {rows[0] + left, rows[0] + right, rows[1] + left,
                                        rows[1] + right};
            const unsigned alpha = p[0][3] + p[1][3] + p[2][3] + p[3][3];
            // Also keeps the weighted branch below from dividing by zero.
            if (alpha == 0) {
                q[0] = q[1] = q[2] = 0;
            } else if (alpha == 4 * 255) {
                // Opaque: the weighted mean is the plain mean, with no division.
                for (int c = 0; c < 3; ++c)
                    q[c] =
                        static_cast<std::uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
            } else {
                // Weighting by alpha: one opaque pixel of red 200 beside three clear ones gives
                // (200 * 255 + 127) / 255 = 200, where a plain mean would give 50. The output
                // alpha is (255 + 2) / 4 = 64.
                unsigned sum[3] = {0, 0, 0};
                for (const std::uint8_t* px : p) {
                    for (int c = 0; c < 3; ++c)
                        sum[c] += unsigned{px[c]} * px[3];
                }
                for (int c = 0; c < 3; ++c)
                    q[c] = static_cast<std::uint8_t>((sum[c] + alpha / 2) / alpha);
            }
            q[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    return out;
}

// A picture decoded and scaled off the game's thread.
struct Decoded {
    platform::Bitmap full;
    std::optional<platform::Bitmap> half, quarter;
};

// Asked again of the half level before a quarter is made. A 4 by 4 picture gets a half of 2 by 2
// and no quarter; 7 by 7 gives a half of 4 by 4 and so gets both.
bool wantsLevels(const platform::Bitmap& b) {
    return b.width >= 4 && b.height >= 4;
}

// Runs on a thread of its own, which ends with it.
Decoded decodeOffThread(const platform::ImageDecoder& decoder, const std::vector<std::uint8_t>& png,
                        const std::string& name, bool levels) {
    // A destructor makes the call, so the decoder is told of the thread's end even when decoding
    // or halving throws.
    struct ThreadEnding {
        const platform::ImageDecoder& decoder;
        ~ThreadEnding() { decoder.threadEnding(); }
    } ending{decoder};
    Decoded done{decoder.decode(png, name), {}, {}};
    if (levels && wantsLevels(done.full)) {
        done.half = halve(done.full);
        if (wantsLevels(*done.half))
            done.quarter = halve(*done.half);
    }
    return done;
}

}  // namespace

// State shared by a whole texture and every region cut from it. Changes here, such as dropping
// pixels or setting broken, reach all of them.
struct Texture::Root {
    std::string name;
    int width = 0, height = 0;
    Options options;
    // Empty for a bitmap source. That is how the code tells whether dropped pixels can be decoded
    // again.
    std::vector<std::uint8_t> png;           // the source when made from PNG bytes
    std::optional<platform::Bitmap> pixels;  // decoded source, kept while needed
    const platform::Painter* painter = nullptr;
    // Smooth and unsmooth drawing have separate sets because the choice is made when the GPU
    // texture is created. Level 0 is full size, 1 the half, 2 the quarter; a null entry was not
    // built.
    std::array<std::shared_ptr<platform::GpuTexture>, 3> levels[2];  // [smooth][level]
    bool broken = false;         // could not be decoded: reported once, then drawn as nothing
    std::future<Decoded> ahead;  // decodeAhead's work, taken by the first use
    std::optional<platform::Bitmap> halfAhead, quarterAhead;

    // Waits for the work decodeAhead started, rethrowing its error.
    void takeAhead() {
        if (!ahead.valid())
            return;
        // get() empties the future even when it throws, so the error comes out once and a later
        // call to decoded would decode on the calling thread.
        Decoded done = ahead.get();
        pixels = std::move(done.full);
        halfAhead = std::move(done.half);
        quarterAhead = std::move(done.quarter);
    }

    // Collects background work before looking at pixels, otherwise the picture would be decoded
    // twice. The reference lasts only until pixels is reset, which upload and regionPixels may do.
    const platform::Bitmap& decoded() {
        takeAhead();
        if (!pixels)
            pixels = platform::imageDecoder().decode(png, name);
        // Regions and texture coordinates were computed from the size given at creation, so a
        // picture of another size would be cut in the wrong places. Everything is dropped before
        // throwing, so a later call cannot return the mismatched pixels.
        if (pixels->width != width || pixels->height != height) {
            pixels.reset();
            halfAhead.reset();
            quarterAhead.reset();
            throw std::runtime_error("texture " + name + ": decoded size differs from header");
        }
        return *pixels;
    }

    void upload(platform::Painter& p, bool smooth) {
        // GPU textures belong to the painter that made them, so a different painter starts with
        // empty sets and uploads again.
        if (painter != &p) {
            for (auto& set : levels)
                set = {};
            painter = &p;
        }
        // Level 0 marks a set as uploaded. Drawing the same picture in the other mode later fills
        // the second set, decoding the PNG again if its pixels were dropped.
        auto& set = levels[smooth ? 1 : 0];
        if (set[0])
            return;
        const platform::Bitmap& full = decoded();
        set[0] = p.createTexture(full, smooth);
        if (options.scaledLevels && wantsLevels(full)) {
            // Levels built by decodeAhead are moved out and used up; without them the halving
            // happens here, on the drawing thread.
            const platform::Bitmap half = halfAhead ? std::move(*halfAhead) : halve(full);
            set[1] = p.createTexture(half, smooth);
            if (wantsLevels(half))
                set[2] =
                    p.createTexture(quarterAhead ? std::move(*quarterAhead) : halve(half), smooth);
        }
        halfAhead.reset();
        quarterAhead.reset();
        // A PNG can be decoded again; a bitmap source is all there is.
        if (!png.empty() && !options.retainPixels)
            pixels.reset();
    }
};

std::shared_ptr<Texture> Texture::fromBitmap(platform::Bitmap pixels, std::string name,
                                             Options options) {
    if (pixels.empty())
        throw std::invalid_argument("texture " + name + ": empty bitmap");
    auto root = std::make_shared<Root>();
    root->name = name;
    root->width = pixels.width;
    root->height = pixels.height;
    root->options = options;
    root->pixels = std::move(pixels);
    auto t = std::make_shared<Texture>(Key{});
    t->name_ = std::move(name);
    t->region_ = {0, 0, static_cast<float>(root->width), static_cast<float>(root->height)};
    t->root_ = std::move(root);
    return t;
}

std::shared_ptr<Texture> Texture::fromPng(std::vector<std::uint8_t> bytes, std::string name,
                                          Options options) {
    const auto [w, h] = platform::pngSize(bytes, name);
    auto root = std::make_shared<Root>();
    root->name = name;
    root->width = w;
    root->height = h;
    root->options = options;
    root->png = std::move(bytes);
    // Decodes at once, so a damaged picture throws here instead of being reported at its first
    // draw, and the first hit test does not have to wait.
    if (options.retainPixels)
        root->decoded();
    auto t = std::make_shared<Texture>(Key{});
    t->name_ = std::move(name);
    t->region_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    t->root_ = std::move(root);
    return t;
}

// The new texture shares the parent's root and copies no pixels. Bounds are checked against the
// parent's region, not its untrimmed frame.
std::shared_ptr<Texture> Texture::fromRegion(const std::shared_ptr<Texture>& parent, Rect region,
                                             std::optional<Rect> frame, std::string name) {
    if (!parent)
        throw std::invalid_argument("texture region " + name + ": no parent texture");
    // Allows for rounding in fractional coordinates; code that reads pixels clamps its indices to
    // match.
    constexpr float SLACK = 0.01f;
    if (region.x < -SLACK || region.y < -SLACK || region.width < 0 || region.height < 0 ||
        region.right() > parent->region_.width + SLACK ||
        region.bottom() > parent->region_.height + SLACK)
        throw std::invalid_argument("texture region " + name + " lies outside texture " +
                                    parent->name_);
    auto t = std::make_shared<Texture>(Key{});
    t->name_ = std::move(name);
    t->root_ = parent->root_;
    t->parent_ = parent;
    // Stored relative to the root, so nested regions need no walk up the parents: (10, 20) inside
    // a parent at (100, 50) becomes (110, 70).
    t->region_ = {parent->region_.x + region.x, parent->region_.y + region.y, region.width,
                  region.height};
    t->frame_ = frame;
    return t;
}

bool Texture::hasPixels() const {
    return root_->options.retainPixels;
}

std::uint8_t Texture::alphaAt(float x, float y) const {
    if (frame_) {
        // Moves the point from the untrimmed box to the region. With frame.x = -3, x = 5 becomes
        // 2, while x = 1 becomes -2 and counts as trimmed, clear space.
        x += frame_->x;
        y += frame_->y;
    }
    if (x < 0 || y < 0 || x >= region_.width || y >= region_.height)
        return 0;
    if (!hasPixels())
        return 255;
    const platform::Bitmap& pixels = root_->decoded();
    const int px = std::clamp(static_cast<int>(region_.x + x), 0, pixels.width - 1);
    const int py = std::clamp(static_cast<int>(region_.y + y), 0, pixels.height - 1);
    return pixels.alphaAt(px, py);
}

platform::Bitmap Texture::regionPixels() const {
    const platform::Bitmap& all = root_->decoded();
    // The origin is cut to whole pixels and the size rounded, to at least 1 by 1. Reads past the
    // root's last row or column repeat that edge.
    const int x0 = static_cast<int>(region_.x), y0 = static_cast<int>(region_.y);
    const int w = std::max(1, static_cast<int>(std::lround(region_.width)));
    const int h = std::max(1, static_cast<int>(std::lround(region_.height)));
    platform::Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(x0 + x, all.width - 1), sy = std::min(y0 + y, all.height - 1);
            std::copy_n(all.pixel(sx, sy), 4, out.pixel(x, y));
        }
    // Frees the decoded copy as upload does, so each call on such a PNG may decode the whole root
    // again.
    if (!root_->png.empty() && !root_->options.retainPixels)
        root_->pixels.reset();
    return out;
}

void Texture::decodeAhead() const {
    Root& r = *root_;
    // A bitmap source has nothing to decode, and a set level 0 in either mode means the picture
    // was already uploaded.
    if (r.png.empty() || r.pixels || r.ahead.valid() || r.broken || r.levels[0][0] ||
        r.levels[1][0])
        return;
    try {
        // The work holds copies, not the root, so a texture let go meanwhile just waits for it.
        r.ahead =
            std::async(std::launch::async, decodeOffThread, std::cref(platform::imageDecoder()),
                       r.png, r.name, r.options.scaledLevels);
    } catch (const std::exception&) {
        // No decoder or no thread to be had: the first draw decodes, and reports, as before.
    }
}

Texture::Drawable Texture::drawable(platform::Painter& painter, float scale, bool smooth) const {
    if (root_->broken)
        return {};
    // Decoding errors, including those from the background thread, surface here because upload
    // calls decoded.
    try {
        root_->upload(painter, smooth);
    } catch (const std::exception& e) {
        // A damaged picture must not stop the rest of the frame, nor flood the log every frame.
        root_->broken = true;
        reportHandlerError(e.what());
        return {};
    }
    const auto& set = root_->levels[smooth ? 1 : 0];
    // Falls back to the next larger level when one was not built: at scale 0.2 without a quarter
    // the half is used, and without a half the full picture.
    int level = 0;
    if (scale <= 0.25f && set[2])
        level = 2;
    else if (scale <= 0.5f && set[1])
        level = 1;
    // Fractions of the full size fit every level. In a root 512 wide, a region at x = 128 and 64
    // wide spans u from 0.25 to 0.375, whichever level is drawn.
    const float w = static_cast<float>(root_->width), h = static_cast<float>(root_->height);
    return {set[level], region_.x / w, region_.y / h, region_.right() / w, region_.bottom() / h};
}

}  // namespace scene
