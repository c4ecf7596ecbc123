#pragma once
// One paint pass over the display tree: gathers quads into runs of one texture and blend mode
// and hands each run to the painter as one drawTriangles call. A flattened sprite records its
// runs instead, to replay them until something inside it changes.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Painter.h"
#include "scene/Matrix.h"
#include "scene/Rect.h"
#include "scene/Texture.h"

namespace scene {

class DisplayObject;

// What a parent hands down: the accumulated transform to device pixels, alpha and blend mode.
struct RenderState {
    Matrix matrix;
    float alpha = 1;
    platform::BlendMode blend = platform::BlendMode::Normal;
};

// The device-pixel size of one local unit along the larger axis of `m`.
float axisScale(const Matrix& m);

// A run of triangles sharing one texture and blend mode.
struct TriangleRun {
    std::shared_ptr<platform::GpuTexture> texture;  // null: vertex colours alone
    platform::BlendMode blend = platform::BlendMode::Normal;
    std::vector<platform::Vertex> vertices;
    std::vector<int> indices;
};

// What a flattened sprite replays: runs of triangles, and objects that must draw themselves
// (clipped or masked sprites inside it) at a recorded place in the order.
struct RecordedDrawing {
    struct Live {
        std::weak_ptr<DisplayObject> object;
        RenderState state;  // relative to the flattened sprite
    };
    struct Item {
        std::optional<TriangleRun> run;
        std::optional<Live> live;
    };
    std::vector<Item> items;
};

class RenderSupport {
  public:
    explicit RenderSupport(platform::Painter& painter) : painter_(painter) {}

    platform::Painter& painter() { return painter_; }

    // Adds a quad: corners in the order top-left, top-right, bottom-left, bottom-right,
    // already in device pixels.
    void addQuad(const std::shared_ptr<platform::GpuTexture>& texture, platform::BlendMode blend,
                 const platform::Vertex (&corners)[4]);
    // Adds the local rectangle `rect` after `state`: corner colours 0xRRGGBB and alphas
    // (top-left, top-right, bottom-left, bottom-right), textured when `drawable` is given.
    void addRect(const RenderState& state, const Rect& rect,
                 const std::array<std::uint32_t, 4>& colors, const std::array<float, 4>& alphas,
                 const Texture::Drawable* drawable);
    // Adds recorded runs after `state`'s transform and alpha.
    void addRecorded(const RecordedDrawing& drawing, const RenderState& state);
    // Sends the gathered run to the painter (or the recording).
    void flush();

    // While recording, quads go into `drawing` instead of the painter; `scale` is the device
    // scale of the recorded space, so text and texture levels are chosen for the real size.
    void beginRecording(RecordedDrawing& drawing, float scale);
    void endRecording();
    bool recording() const { return recording_ != nullptr; }
    // Records an object that has to draw itself (a clip or a mask needs the painter).
    void recordLive(const std::shared_ptr<DisplayObject>& object, const RenderState& state);
    // The device-pixel scale of `state`'s space, including the recording's outer scale.
    float deviceScale(const RenderState& state) const;
    // True when the local rectangle after `state` lies wholly outside what the current target
    // shows (its clip, else its size): such a drawing is not submitted. Never while recording,
    // since a recording is replayed wherever its sprite goes.
    bool outsideView(const RenderState& state, const Rect& local) const;

    // Clip rectangles in pixels of the current target; nested clips intersect.
    void pushClip(const Rect& deviceRect);
    void popClip();
    // Draws into `target` until the matching pop; clips start over inside it.
    void pushRenderTarget(platform::GpuTexture* target);
    void popRenderTarget();

  private:
    void applyClip();

    platform::Painter& painter_;
    TriangleRun pending_;
    RecordedDrawing* recording_ = nullptr;
    float recordingScale_ = 1;
    struct TargetFrame {
        platform::GpuTexture* target = nullptr;
        std::vector<Rect> clips;
    };
    std::vector<TargetFrame> targets_{TargetFrame{}};
};

}  // namespace scene
