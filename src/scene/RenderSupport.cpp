/*
 * Gathers shapes into one pending run of triangles, so that neighbours with the same texture and
 * blend mode share a draw call and the drawing order is kept. Each change of clip, target or
 * recording flushes first, so shapes already gathered are drawn under the state they were added
 * in. While recording, flush stores the run in the drawing instead of painting it, and addRecorded
 * replays it later under another matrix and alpha. The last run stays pending until something
 * flushes it. Clips belong to the top entry of targets_, which must not be empty.
 */
#include "scene/RenderSupport.h"

#include <algorithm>
#include <cmath>

#include "scene/DisplayObject.h"

namespace scene {

// The lengths of the two transformed unit axes, which rotation does not change: a = 0, b = 2, c =
// -3, d = 0 gives 3.
float axisScale(const Matrix& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

namespace {
// Two triangles sharing the diagonal between corners 1 and 2, for corners ordered top-left,
// top-right, bottom-left, bottom-right.
constexpr int QUAD_INDICES[6] = {0, 1, 2, 1, 3, 2};

// Rounds to the nearest value, so 255 at 0.5 gives 128. Expects alpha from 0 to 1, as the result
// has to fit a byte.
std::uint8_t scaledAlpha(std::uint8_t a, float alpha) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) * alpha));
}
}  // namespace

void RenderSupport::addQuad(const std::shared_ptr<platform::GpuTexture>& texture,
                            platform::BlendMode blend, const platform::Vertex (&corners)[4]) {
    // An empty run takes on any texture and blend mode without a flush.
    if (!pending_.vertices.empty() && (pending_.texture != texture || pending_.blend != blend))
        flush();
    pending_.texture = texture;
    pending_.blend = blend;
    // Indices count from the start of the run: the second quad has base 4 and adds 4, 5, 6, 5, 7,
    // 6.
    const int base = static_cast<int>(pending_.vertices.size());
    pending_.vertices.insert(pending_.vertices.end(), std::begin(corners), std::end(corners));
    for (int i : QUAD_INDICES)
        pending_.indices.push_back(base + i);
}

void RenderSupport::addRect(const RenderState& state, const Rect& rect,
                            const std::array<std::uint32_t, 4>& colors,
                            const std::array<float, 4>& alphas, const Texture::Drawable* drawable) {
    const Matrix& m = state.matrix;
    const float xs[2] = {rect.x, rect.right()}, ys[2] = {rect.y, rect.bottom()};
    const float us[2] = {drawable ? drawable->u0 : 0, drawable ? drawable->u1 : 1};
    const float vs[2] = {drawable ? drawable->v0 : 0, drawable ? drawable->v1 : 1};
    platform::Vertex corners[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // i % 2 picks left or right and i / 2 top or bottom, so i = 2 is bottom-left, in step with
        // colors and alphas.
        const float x = xs[i % 2], y = ys[i / 2];
        const std::uint32_t c = colors[i];
        // Clamped before the conversion so that the rounded value fits a byte: 0.5 under a state
        // alpha of 0.5 gives 63.75, stored as 64.
        const float a = std::clamp(alphas[i] * state.alpha, 0.0f, 1.0f) * 255.0f;
        // The matrix is applied here rather than by the painter, which lets objects with different
        // matrices share one run.
        corners[i] = {m.a * x + m.c * y + m.tx,
                      m.b * x + m.d * y + m.ty,
                      static_cast<std::uint8_t>((c >> 16) & 0xff),
                      static_cast<std::uint8_t>((c >> 8) & 0xff),
                      static_cast<std::uint8_t>(c & 0xff),
                      static_cast<std::uint8_t>(std::lround(a)),
                      us[i % 2],
                      vs[i / 2]};
    }
    addQuad(drawable ? drawable->gpu : nullptr, state.blend, corners);
}

void RenderSupport::addRecorded(const RecordedDrawing& drawing, const RenderState& state) {
    const Matrix& m = state.matrix;
    for (const auto& item : drawing.items) {
        if (item.live) {
            // The recording does not own live objects, so one that has since been destroyed is
            // skipped.
            auto object = item.live->object.lock();
            if (!object)
                continue;
            // The recorded state is relative to the drawing: its matrix applies first and the
            // outer one after it. Alphas multiply, while the blend mode stays as recorded.
            const RenderState s{m * item.live->state.matrix, state.alpha * item.live->state.alpha,
                                item.live->state.blend};
            object->render(*this, s);
            continue;
        }
        const TriangleRun& run = *item.run;
        // The same test as in addQuad, so a replayed run can join shapes already pending.
        if (!pending_.vertices.empty() &&
            (pending_.texture != run.texture || pending_.blend != run.blend))
            flush();
        pending_.texture = run.texture;
        pending_.blend = run.blend;
        const int base = static_cast<int>(pending_.vertices.size());
        // Each vertex is copied, because the recording must stay unchanged for the next replay.
        for (platform::Vertex v : run.vertices) {
            const float x = v.x, y = v.y;
            v.x = m.a * x + m.c * y + m.tx;
            v.y = m.b * x + m.d * y + m.ty;
            v.a = scaledAlpha(v.a, state.alpha);
            pending_.vertices.push_back(v);
        }
        for (int i : run.indices)
            pending_.indices.push_back(base + i);
    }
}

void RenderSupport::flush() {
    if (pending_.vertices.empty())
        return;
    if (recording_) {
        recording_->items.push_back({std::move(pending_), std::nullopt});
        // A moved-from run has no promised content, so it is replaced by a fresh one before more
        // shapes arrive.
        pending_ = {};
        return;
    }
    painter_.drawTriangles(pending_.texture.get(), pending_.vertices, pending_.indices,
                           pending_.blend);
    // Clearing keeps the vectors' storage for the next run, and resetting the texture gives up
    // this reference to it.
    pending_.vertices.clear();
    pending_.indices.clear();
    pending_.texture.reset();
}

void RenderSupport::beginRecording(RecordedDrawing& drawing, float scale) {
    // Runs before recording_ changes, so shapes gathered earlier do not end up in the new drawing.
    flush();
    drawing.items.clear();
    recording_ = &drawing;
    recordingScale_ = scale;
}

void RenderSupport::endRecording() {
    // The last run still belongs to the drawing, so it is stored before recording_ is cleared.
    flush();
    recording_ = nullptr;
    recordingScale_ = 1;
}

void RenderSupport::recordLive(const std::shared_ptr<DisplayObject>& object,
                               const RenderState& state) {
    // Closes the run so that the live object keeps its place between the shapes before and after
    // it. Outside a recording nothing else happens.
    flush();
    if (recording_)
        recording_->items.push_back({std::nullopt, RecordedDrawing::Live{object, state}});
}

float RenderSupport::deviceScale(const RenderState& state) const {
    // During a recording the scale given to beginRecording is added in: a matrix scale of 2 and a
    // recording scale of 1.5 give 3.
    return axisScale(state.matrix) * (recording_ ? recordingScale_ : 1.0f);
}

bool RenderSupport::outsideView(const RenderState& state, const Rect& local) const {
    // A recording can be replayed under another matrix, so what lies outside now may be visible
    // then.
    if (recording_)
        return false;
    const TargetFrame& frame = targets_.back();
    Rect view;
    if (!frame.clips.empty())
        view = frame.clips.back();
    else if (frame.target)
        view = {0, 0, static_cast<float>(frame.target->width()),
                static_cast<float>(frame.target->height())};
    else
        view = {0, 0, static_cast<float>(painter_.outputWidth()),
                static_cast<float>(painter_.outputHeight())};
    const Rect r = local.transformed(state.matrix);
    // The comparisons are strict, so a shape that just touches the edge is still drawn.
    return r.right() < view.x || r.x > view.right() || r.bottom() < view.y || r.y > view.bottom();
}

void RenderSupport::pushClip(const Rect& deviceRect) {
    flush();
    auto& clips = targets_.back().clips;
    // Stored already cut by the outer clip, so the top entry alone is the full clip: 0 to 100
    // inside 50 to 200 leaves 50 to 100.
    clips.push_back(clips.empty() ? deviceRect : clips.back().intersected(deviceRect));
    applyClip();
}

void RenderSupport::popClip() {
    flush();
    auto& clips = targets_.back().clips;
    if (!clips.empty())
        clips.pop_back();
    applyClip();
}

void RenderSupport::pushRenderTarget(platform::GpuTexture* target) {
    flush();
    targets_.push_back({target, {}});
    painter_.setRenderTarget(target);
    // A new target starts unclipped. The outer target's clips wait in its own entry, and
    // popRenderTarget applies them again.
    painter_.setClip(std::nullopt);
}

void RenderSupport::popRenderTarget() {
    flush();
    // The bottom entry is never popped, as back() is read right after.
    if (targets_.size() > 1)
        targets_.pop_back();
    painter_.setRenderTarget(targets_.back().target);
    applyClip();
}

void RenderSupport::applyClip() {
    const auto& clips = targets_.back().clips;
    if (clips.empty()) {
        painter_.setClip(std::nullopt);
        return;
    }
    const Rect& r = clips.back();
    // Rounds outwards so that partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    const int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
    const int rr = static_cast<int>(std::ceil(r.right())),
              b = static_cast<int>(std::ceil(r.bottom()));
    painter_.setClip(platform::RectI{l, t, std::max(0, rr - l), std::max(0, b - t)});
}

}  // namespace scene
