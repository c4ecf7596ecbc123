/*
 * Draws a container's children through an optional clip rectangle, mask and recording. Rendering
 * first picks the outer step (hand itself to a recording in progress, mask, clip or neither), and
 * each drawing path then goes through one content step that replays the recording or draws the
 * children. Two results are kept between frames: the recorded runs of a flattened sprite and the
 * finished picture of a masked one. A change inside marks both stale, and the next render that
 * needs one rebuilds it. Bounds and hit tests apply the same clip and mask.
 */
#include "scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scene {

namespace {

// Compares exactly, so even a shift by a fraction of a pixel counts as a change and redraws the
// masked picture.
bool sameMatrix(const Matrix& p, const Matrix& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// The rectangle's whole pixels, outward.
Rect pixelAligned(const Rect& r) {
    // For x = 1.2 and a right edge of 4.2 this gives x = 1 and width 5 - 1 = 4, so partly covered
    // pixels are included.
    const float l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

// Undoes the darkening of drawing onto a transparent target (its colour arrives multiplied by
// its alpha) and multiplies the alpha by the mask's.
void applyMask(platform::Bitmap& content, const platform::Bitmap& mask) {
    for (int y = 0; y < content.height; ++y)
        for (int x = 0; x < content.width; ++x) {
            std::uint8_t* p = content.pixel(x, y);
            // Alpha 0 has no colour to recover and 255 was not darkened, so both skip the
            // division. With alpha 128, a stored 64 becomes (64 * 255 + 64) / 128 = 128. The cap
            // at 255 catches a colour larger than its alpha.
            const unsigned a = p[3];
            if (a > 0 && a < 255)
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
            // Pixels beyond the mask bitmap count as transparent and erase the content there.
            const unsigned m = (x < mask.width && y < mask.height) ? mask.alphaAt(x, y) : 0;
            p[3] = static_cast<std::uint8_t>((a * m + 127) / 255);
        }
}

}  // namespace

void Sprite::setClipRect(std::optional<Rect> rect) {
    clipRect_ = rect;
    setRequiresRedraw();
}

void Sprite::setMask(const DisplayObjectPtr& mask) {
    if (mask_ == mask)
        return;
    // The old mask is unlinked before the new one is stored, or it would go on pointing at this
    // sprite. The back link is weak, so sprite and mask do not keep each other alive.
    if (mask_)
        mask_->redrawOwner_.reset();
    mask_ = mask;
    if (mask_)
        mask_->redrawOwner_ = weak_from_this();
    // Drops the textures as well as the valid flag, unlike `childRequiresRedraw`, which keeps them
    // for reuse.
    masked_ = {};
    setRequiresRedraw();
}

// Records nothing yet; the next render does. Calling it again on a flattened sprite forces a new
// recording.
void Sprite::flatten() {
    flattened_ = true;
    cacheValid_ = false;
}

void Sprite::unflatten() {
    flattened_ = false;
    cacheValid_ = false;
    // Clearing the items also releases the textures that the recorded runs share.
    cache_.items.clear();
}

void Sprite::dispose() {
    setMask(nullptr);
    unflatten();
    DisplayObjectContainer::dispose();
}

void Sprite::childRequiresRedraw() {
    cacheValid_ = false;
    masked_.valid = false;
}

Rect Sprite::boundsIn(const Matrix& toTarget) const {
    Rect bounds = DisplayObjectContainer::boundsIn(toTarget);
    if (clipRect_)
        bounds = bounds.intersected(clipRect_->transformed(toTarget));
    // The mask's own matrix applies first, then `toTarget`, because the mask lives in this
    // sprite's coordinates.
    if (mask_)
        bounds = bounds.intersected(mask_->boundsIn(toTarget * mask_->transformationMatrix()));
    return bounds;
}

DisplayObject* Sprite::hitTest(Point local) {
    if (clipRect_ && !clipRect_->contains(local))
        return nullptr;
    if (mask_) {
        const Matrix& m = mask_->transformationMatrix();
        // The point is taken back into the mask's coordinates. A mask without an inverse, such as
        // one scaled to zero, lets no touch through.
        if (!m.invertible() || !mask_->hitTest(m.inverted().apply(local)))
            return nullptr;
    }
    return hitTestChildren(local);
}

void Sprite::render(RenderSupport& support, const RenderState& parentState) {
    if (support.recording() && (clipRect_ || mask_)) {
        // Clips and masks need the painter: this sprite draws itself when the recording plays.
        support.recordLive(shared_from_this(), parentState);
        return;
    }
    const RenderState own = stateUnder(parentState);
    // The mask is tested before the clip because `renderMasked` applies the clip itself, inside
    // its render target.
    if (mask_) {
        renderMasked(support, own);
        return;
    }
    if (clipRect_) {
        support.pushClip(clipRect_->transformed(own.matrix));
        renderContent(support, own);
        support.popClip();
        return;
    }
    renderContent(support, own);
}

void Sprite::renderContent(RenderSupport& support, const RenderState& state) {
    // During an outer recording, a flattened sprite adds its children to that recording and leaves
    // its own cache alone.
    if (flattened_ && !support.recording())
        renderFlattened(support, state);
    else
        renderChildren(support, state);
}

void Sprite::renderFlattened(RenderSupport& support, const RenderState& state) {
    const float scale = axisScale(state.matrix);
    // Text and texture levels were chosen for the recorded scale; a large change redoes them.
    const bool scaleChanged = std::fabs(scale - cacheScale_) > 0.01f * cacheScale_;
    if (!cacheValid_ || scaleChanged || state.blend != cacheBlend_) {
        ++cacheRebuilds_;
        support.beginRecording(cache_, scale);
        // Recorded without transform and at full alpha, since `addRecorded` adds both on replay;
        // moving or fading the sprite needs no new recording. The blend mode is part of the runs,
        // so a change of it does.
        renderChildren(support, RenderState{Matrix{}, 1, state.blend});
        support.endRecording();
        cacheValid_ = true;
        cacheScale_ = scale;
        cacheBlend_ = state.blend;
        cacheRebuilt();
    }
    support.addRecorded(cache_, state);
}

// Draws content and mask into an offscreen picture the size of the mask's visible area, then
// places that picture as one rectangle.
void Sprite::renderMasked(RenderSupport& support, const RenderState& state) {
    platform::Painter& painter = support.painter();
    const Rect output{0, 0, static_cast<float>(painter.outputWidth()),
                      static_cast<float>(painter.outputHeight())};
    const Matrix maskMatrix = state.matrix * mask_->transformationMatrix();
    // Cutting to the output keeps the picture no larger than the screen, and a mask wholly outside
    // draws nothing.
    const Rect area = pixelAligned(mask_->boundsIn(maskMatrix)).intersected(output);
    if (area.empty())
        return;
    const int w = static_cast<int>(area.width), h = static_cast<int>(area.height);

    // Alpha and blend mode are left out of this test because they are applied when the picture is
    // placed, so a fade reuses it.
    const bool valid = masked_.valid && masked_.painter == &painter &&
                       sameMatrix(masked_.matrix, state.matrix) && masked_.deviceRect.x == area.x &&
                       masked_.deviceRect.y == area.y && masked_.deviceRect.width == area.width &&
                       masked_.deviceRect.height == area.height;
    if (!valid) {
        ++cacheRebuilds_;
        Matrix shift;
        // Moves the area's corner to the target's origin: with the area at (100, 40), device pixel
        // (120, 50) lands on (20, 10).
        shift.tx = -area.x;
        shift.ty = -area.y;
        const RenderState inTarget{shift * state.matrix, 1, platform::BlendMode::Normal};
        auto fits = [&](const std::shared_ptr<platform::GpuTexture>& t) {
            return t && masked_.painter == &painter && t->width() == w && t->height() == h;
        };
        if (!fits(masked_.target))
            masked_.target = painter.createRenderTarget(w, h);
        support.pushRenderTarget(masked_.target.get());
        painter.clear({0, 0, 0, 0});
        if (clipRect_)
            support.pushClip(clipRect_->transformed(inTarget.matrix));
        renderContent(support, inTarget);
        if (clipRect_)
            support.popClip();
        if (painter.supportsMaskBlend()) {
            mask_->render(support, {inTarget.matrix, 1, platform::BlendMode::MaskAlpha});
            support.popRenderTarget();
            masked_.picture = masked_.target;
        } else {
            // Both flushes must come before `readPixels`, so that quads still gathered reach the
            // target first. The same target is then cleared and used again for the mask.
            support.flush();
            painter.flush();
            platform::Bitmap content = painter.readPixels();
            painter.clear({0, 0, 0, 0});
            mask_->render(support, inTarget);
            support.flush();
            painter.flush();
            const platform::Bitmap maskPixels = painter.readPixels();
            support.popRenderTarget();
            applyMask(content, maskPixels);
            // A picture that is the target itself can't take the CPU result, so a separate texture
            // is created then.
            if (fits(masked_.picture) && masked_.picture != masked_.target)
                painter.updateTexture(*masked_.picture, content);
            else
                masked_.picture = painter.createTexture(content, true);
        }
        // Stored only now because `fits` compares the previous painter with the current one.
        masked_.painter = &painter;
        masked_.matrix = state.matrix;
        masked_.deviceRect = area;
        masked_.valid = true;
        cacheRebuilt();
    }
    // Already in device pixels: drawn without a transform, at the recorded place. The render
    // target holds premultiplied colour, so its fade scales the colour as well as the alpha.
    const Texture::Drawable picture{masked_.picture, 0, 0, 1, 1};
    const bool premultiplied = masked_.picture == masked_.target;
    const auto fade =
        static_cast<std::uint32_t>(std::lround(std::clamp(state.alpha, 0.0f, 1.0f) * 255));
    // At alpha 0.5 `fade` is 128 and the tint 0x808080. A straight-alpha picture keeps a white
    // tint, as its colour must not be darkened.
    const std::uint32_t tint = premultiplied ? fade * 0x010101u : 0xffffffu;
    support.addRect(
        {Matrix{}, state.alpha, premultiplied ? forPremultipliedSource(state.blend) : state.blend},
        area, {tint, tint, tint, tint}, {1, 1, 1, 1}, &picture);
}

}  // namespace scene
