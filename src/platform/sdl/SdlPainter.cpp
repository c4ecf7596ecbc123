/*
 * Gathers triangles in two arrays and gives them to SDL only when something forces a flush():
 * another texture or blend, a new clip, target or viewport, a clear, a read-back or present().
 * Methods that change what pending triangles depend on therefore flush before they touch SDL's
 * state. The viewport and clip are remembered here as well as in SDL, because they have to be
 * applied again when the target changes. A frame runs from beginFrame() through the drawing calls
 * to present().
 */
#include "platform/sdl/SdlPainter.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::sdl {

// drawTriangles() copies Vertex bytes straight into SDL_Vertex storage, so size, colour and
// texture coordinates must line up; a changed layout stops the build here instead of garbling the
// picture.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// Textures may outlive the painter (the scene keeps them); the renderer then frees them itself,
// so a texture only destroys its SDL texture while the renderer is known to be alive.
class SdlTexture : public GpuTexture {
  public:
    // The weak pointer watches the painter's alive_ flag, which expires when the painter is
    // destroyed, even if the renderer itself lives on.
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<const bool> rendererAlive)
        : texture_(texture), width_(width), height_(height), alive_(std::move(rendererAlive)) {}
    ~SdlTexture() override {
        if (!alive_.expired())
            SDL_DestroyTexture(texture_);
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    SDL_Texture* get() const { return texture_; }

  private:
    SDL_Texture* texture_;
    int width_, height_;
    std::weak_ptr<const bool> alive_;
};

// The cast is unchecked, so only textures made by an SdlPainter may come in. Null passes through
// and means the window as a target, or plain colour as a source.
SDL_Texture* sdlTexture(const GpuTexture* texture) {
    return texture ? static_cast<const SdlTexture*>(texture)->get() : nullptr;
}

SDL_BlendMode sameForColourAndAlpha(SDL_BlendFactor source, SDL_BlendFactor destination) {
    return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source,
                                      destination, SDL_BLENDOPERATION_ADD);
}

// Keeps the destination multiplied by the source's alpha and adds nothing of the source's own
// colour: a destination value of 200 under alpha 128 becomes about 100.
const SDL_BlendMode MASK_ALPHA =
    sameForColourAndAlpha(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
// The source colour already contains its alpha, so it is added whole: 128 at alpha 128 over 200
// gives 128 + 200 * 127 / 255, about 228.
const SDL_BlendMode PREMULTIPLIED =
    sameForColourAndAlpha(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
// Adds the colour but leaves the destination's alpha as it was, so a glow does not make a
// transparent target more opaque.
const SDL_BlendMode ADD_PREMULTIPLIED =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer_)
        throw std::invalid_argument("SdlPainter needs a renderer");
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
        throw sdlError("renderer output size");
    viewport_ = {0, 0, w, h};

    // Setting a blend mode fails when the renderer does not support it, so a throwaway texture
    // tries all three. One refusal turns the custom blends off as a group, and supportsMaskBlend()
    // reports the same flag.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe) {
        customBlends_ = true;
        for (SDL_BlendMode mode : {MASK_ALPHA, PREMULTIPLIED, ADD_PREMULTIPLIED})
            customBlends_ = customBlends_ && SDL_SetTextureBlendMode(probe, mode) == 0;
        SDL_DestroyTexture(probe);
    }
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white_)
        throw sdlError("creating the blank texture");
    // White multiplied by a vertex colour gives that colour, so one pixel serves every untextured
    // shape.
    const std::uint32_t opaqueWhite = 0xFFFFFFFFu;
    SDL_UpdateTexture(white_, nullptr, &opaqueWhite, 4);
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SdlPainter::~SdlPainter() {
    // Destroyed directly, without the check that SdlTexture makes, so the renderer must still
    // exist at this point.
    SDL_DestroyTexture(white_);
}

void SdlPainter::setViewport(RectI viewport) {
    flush();
    viewport_ = viewport;
    // While drawing goes to a texture the new viewport is only remembered; setRenderTarget()
    // applies it on the way back to the window.
    if (!target_) {
        const SDL_Rect rect{viewport.x, viewport.y, viewport.w, viewport.h};
        SDL_RenderSetViewport(renderer_, &rect);
        applyClip();
    }
}

void SdlPainter::beginFrame() {
    setRenderTarget(nullptr);
    // setRenderTarget() returns early when the window is already the target, so a clip left from
    // the last frame needs its own reset.
    setClip(std::nullopt);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // ignores the viewport: the letterbox bars go black too
}

void SdlPainter::present() {
    flush();
    SDL_RenderPresent(renderer_);
}

std::shared_ptr<GpuTexture> SdlPainter::createTexture(const Bitmap& pixels, bool smooth) {
    requirePicture(pixels);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!texture) {
        throw sdlError("creating a " + std::to_string(pixels.width) + "x" +
                       std::to_string(pixels.height) + " texture");
    }
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto result = std::make_shared<SdlTexture>(texture, pixels.width, pixels.height, alive_);
    // The wrapper already owns the texture, so it is freed if the upload throws.
    updateTexture(*result, pixels);
    return result;
}

std::shared_ptr<GpuTexture> SdlPainter::createRenderTarget(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        throw sdlError("creating a " + std::to_string(width) + "x" + std::to_string(height) +
                       " render target");
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto result = std::make_shared<SdlTexture>(texture, width, height, alive_);
    // A new target holds whatever the GPU had there; start it transparent.
    GpuTexture* previous = target_;
    setRenderTarget(result.get());
    clear({0, 0, 0, 0});
    setRenderTarget(previous);
    return result;
}

void SdlPainter::updateTexture(GpuTexture& texture, const Bitmap& pixels) {
    requireSameSize(texture, pixels);
    // Pending triangles were meant to show the old pixels, so they are drawn before the upload
    // replaces them.
    if (&texture == batchTexture_)
        flush();
    if (SDL_UpdateTexture(sdlTexture(&texture), nullptr, pixels.rgba.data(), pixels.width * 4) !=
        0) {
        throw sdlError("texture update");
    }
}

void SdlPainter::setRenderTarget(GpuTexture* target) {
    if (target == target_)
        return;
    // Pending triangles belong to the old target and would otherwise land in the new one.
    flush();
    if (SDL_SetRenderTarget(renderer_, sdlTexture(target)) != 0)
        throw sdlError("render target");
    target_ = target;
    // A clip counts in its own target's coordinates, so it does not carry over; the caller sets it
    // again after a switch.
    clip_.reset();
    if (!target_) {
        const SDL_Rect rect{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
        SDL_RenderSetViewport(renderer_, &rect);
    }
    applyClip();
}

void SdlPainter::clear(Color color) {
    flush();
    // Without blending the colour replaces what is there, alpha included; blended, a transparent
    // clear would change nothing.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (target_) {
        SDL_RenderClear(renderer_);
    } else {
        SDL_RenderFillRect(renderer_, nullptr);  // the viewport alone, not the bars
    }
}

void SdlPainter::setClip(std::optional<RectI> clip) {
    // Setting an equal clip again must not flush, or it would split a batch for nothing.
    const bool same = clip.has_value() == clip_.has_value() &&
                      (!clip || (clip->x == clip_->x && clip->y == clip_->y &&
                                 clip->w == clip_->w && clip->h == clip_->h));
    if (same)
        return;
    flush();
    clip_ = clip;
    applyClip();
}

void SdlPainter::applyClip() {
    if (clip_) {
        // SDL treats an empty clip rectangle as "no clip"; clip to one pixel off-target instead.
        const SDL_Rect rect = clip_->w > 0 && clip_->h > 0
                                  ? SDL_Rect{clip_->x, clip_->y, clip_->w, clip_->h}
                                  : SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &rect);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

SDL_BlendMode SdlPainter::sdlBlend(BlendMode blend) const {
    // Without custom blends the premultiplied modes take their straight twins, a little dark
    // where the source is soft; the scene does not ask for them there.
    switch (blend) {
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::MaskAlpha:
            return MASK_ALPHA;
        case BlendMode::Premultiplied:
            return customBlends_ ? PREMULTIPLIED : SDL_BLENDMODE_BLEND;
        case BlendMode::AddPremultiplied:
            return customBlends_ ? ADD_PREMULTIPLIED : SDL_BLENDMODE_ADD;
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

void SdlPainter::drawTriangles(const GpuTexture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.empty())
        return;
    // Without the custom blend a mask would paint its own pixels; the scene masks on the CPU.
    if (blend == BlendMode::MaskAlpha && !supportsMaskBlend())
        return;
    if (!vertices_.empty() && (texture != batchTexture_ || blend != batchBlend_))
        flush();
    // Only the pointer is kept, so the texture has to stay alive until the batch is flushed.
    batchTexture_ = texture;
    batchBlend_ = blend;

    // Incoming indices count from the caller's first vertex and are shifted past those already
    // waiting: with 4 pending, 0, 1, 2 become 4, 5, 6.
    const int base = static_cast<int>(vertices_.size());
    vertices_.resize(vertices_.size() + vertices.size());
    std::memcpy(vertices_.data() + base, vertices.data(), vertices.size_bytes());
    indices_.reserve(indices_.size() + indices.size());
    for (int index : indices)
        indices_.push_back(index + base);
}

void SdlPainter::flush() {
    if (indices_.empty())
        return;
    SDL_Texture* texture = batchTexture_ ? sdlTexture(batchTexture_) : white_;
    // SDL stores the blend mode on the texture, and one texture may be drawn with different
    // blends, so it is set for each batch.
    SDL_SetTextureBlendMode(texture, sdlBlend(batchBlend_));
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices_.size() / 3);
    // Clearing keeps the vectors' capacity, so later batches of similar size need no new
    // allocation.
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

Bitmap SdlPainter::readPixels() {
    // Triangles still waiting would be missing from the picture.
    flush();
    Bitmap pixels(outputWidth(), outputHeight());
    if (pixels.empty())
        return pixels;
    // With no rectangle SDL reads the viewport of the window, or the whole target texture.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                             pixels.width * 4) != 0) {
        throw sdlError("reading pixels");
    }
    return pixels;
}

// While a target is set its size counts and not the viewport's, so drawing and read-back fit the
// surface in use.
int SdlPainter::outputWidth() const {
    return target_ ? target_->width() : viewport_.w;
}
int SdlPainter::outputHeight() const {
    return target_ ? target_->height() : viewport_.h;
}

const char* SdlPainter::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name)
        return "unknown";
    return info.name;
}

}  // namespace platform::sdl
