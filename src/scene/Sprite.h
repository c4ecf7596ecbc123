#pragma once
// The container to build screens from: adds a clip rectangle, a mask and flattening (the
// subtree kept as one recorded batch, replayed until something inside changes).

#include <memory>
#include <optional>

#include "scene/DisplayObjectContainer.h"
#include "scene/RenderSupport.h"

namespace scene {

class Sprite : public DisplayObjectContainer {
  public:
    Sprite() = default;
    static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }

    // In local coordinates; content outside is neither drawn nor touched.
    void setClipRect(std::optional<Rect> rect);
    const std::optional<Rect>& clipRect() const { return clipRect_; }

    // An object in this sprite's coordinates (not a child) whose opaque pixels show the
    // content; touches hit only where the mask is hit. nullptr removes it.
    void setMask(const DisplayObjectPtr& mask);
    const DisplayObjectPtr& mask() const { return mask_; }

    // Keeps the subtree as one recorded batch; children still move the batch when changed
    // (it is rebuilt) and still take their own touches.
    void flatten();
    void unflatten();
    bool isFlattened() const { return flattened_; }
    // True while the recorded batch is valid (for tests and diagnostics).
    bool hasValidCache() const { return flattened_ && cacheValid_; }
    // How many times the recorded batch or the masked picture was redrawn (for tests and
    // diagnostics).
    int cacheRebuilds() const { return cacheRebuilds_; }

    void dispose() override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, const RenderState& parentState) override;

  protected:
    Rect boundsIn(const Matrix& toTarget) const override;
    void childRequiresRedraw() override;

  private:
    void renderContent(RenderSupport& support, const RenderState& state);
    void renderFlattened(RenderSupport& support, const RenderState& state);
    void renderMasked(RenderSupport& support, const RenderState& state);

    std::optional<Rect> clipRect_;
    DisplayObjectPtr mask_;
    bool flattened_ = false;
    bool cacheValid_ = false;
    RecordedDrawing cache_;
    float cacheScale_ = 0;
    platform::BlendMode cacheBlend_ = platform::BlendMode::Normal;
    int cacheRebuilds_ = 0;

    // The masked content as a picture in device pixels, redrawn when something changes.
    struct MaskedPicture {
        std::shared_ptr<platform::GpuTexture> target;  // drawn into, reused while the size holds
        // Drawn to the screen: the target itself (premultiplied) where the painter masks, else
        // a straight-alpha copy masked on the CPU.
        std::shared_ptr<platform::GpuTexture> picture;
        const platform::Painter* painter = nullptr;
        Matrix matrix;
        Rect deviceRect;
        bool valid = false;
    } masked_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace scene
