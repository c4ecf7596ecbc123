/*
 * Draws with cairo on an enlarged premultiplied surface, then averages that down to a
 * straight-alpha Image. An object is collected in a cairo group between beginObject and endObject;
 * endObject pops the group, trims it to its ink, stamps the outline and paints the object on top
 * into whatever lies below, which may be the group of an enclosing object. reachOfOpenObjects_ is
 * a stack with one flag per open object, so begins and ends must pair up. finish reads the base
 * surface, so drawing still held in an open group is missing from its result.
 */
#include "core/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace artgen {

Canvas::Canvas(int width, int height, int supersample)
    : width_(width),
      height_(height),
      supersample_(supersample),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * supersample,
                                          height * supersample),
               &cairo_surface_destroy),
      cr_(cairo_create(surface_.get()), &cairo_destroy) {
    // cairo_create returns a context in an error state rather than null, so this one status check
    // also catches a surface that could not be made.
    if (width <= 0 || height <= 0 || cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a canvas of " + std::to_string(width) + "x" +
                                 std::to_string(height));
    }
    cairo_scale(cr_.get(), supersample, supersample);
    cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_ROUND);
}

void Canvas::beginObject() {
    reachOfOpenObjects_.push_back(false);
    cairo_push_group(cr_.get());
}

// The clip must be set before the group is pushed, since the group takes its size from the clip.
// The true flag tells endObject that there is an extra cairo_save to undo.
void Canvas::beginObject(const Box& reach) {
    cairo_t* c = cr_.get();
    reachOfOpenObjects_.push_back(true);
    cairo_save(c);
    cairo_rectangle(c, reach.x, reach.y, reach.w, reach.h);
    cairo_clip(c);
    cairo_push_group(c);
}

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, void (*)(cairo_pattern_t*)>;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The smallest rectangle holding every pixel the object touched.
PixelRect inkBounds(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    // The bounds start inside out, so the first inked row sets them all, and x1 still being -1 at
    // the end means that nothing was drawn. Ink in columns 3 to 7 gives x 3 and w 5.
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        int first = 0;
        // Pixels are premultiplied, so a fully transparent one is zero as a whole word and a
        // single compare tests all four channels.
        while (first < w && row[first] == 0) {
            ++first;
        }
        if (first == w) {
            continue;
        }
        int last = w - 1;
        // Needs no bounds check: the row is known to hold at least one nonzero pixel.
        while (row[last] == 0) {
            --last;
        }
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) {
        return {};
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The object's group as a pattern over just its ink: the group is as large as the clip, and
// stamping the whole of it for the outline is what makes big canvases slow.
PatternPtr croppedToInk(cairo_pattern_t* group) {
    cairo_surface_t* whole = nullptr;
    if (cairo_pattern_get_surface(group, &whole) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(whole) != CAIRO_SURFACE_TYPE_IMAGE) {
        // Pixels of another surface type can't be read directly, so the whole group is used. The
        // added reference gives the result its own share, independent of the caller's pointer.
        return PatternPtr(cairo_pattern_reference(group), &cairo_pattern_destroy);
    }
    const PixelRect ink = inkBounds(whole);
    if (ink.w == 0) {
        // A null pattern tells endObject that the object left no ink, so there is nothing to
        // outline or paint.
        return {nullptr, &cairo_pattern_destroy};
    }
    SurfacePtr part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ink.w, ink.h),
                    &cairo_surface_destroy);
    const unsigned char* from = cairo_image_surface_get_data(whole);
    const int fromStride = cairo_image_surface_get_stride(whole);
    unsigned char* to = cairo_image_surface_get_data(part.get());
    const int toStride = cairo_image_surface_get_stride(part.get());
    for (int y = 0; y < ink.h; ++y) {
        // Copied row by row because the two surfaces have different strides; both offset and
        // length count 4 bytes a pixel.
        std::memcpy(to + static_cast<size_t>(y) * toStride,
                    from + static_cast<size_t>(ink.y + y) * fromStride + ink.x * 4,
                    static_cast<size_t>(ink.w) * 4);
    }
    // The pixels were written without going through cairo, which has to be told before it uses the
    // surface.
    cairo_surface_mark_dirty(part.get());
    // Same mapping from the drawing's units as the whole group, shifted to the crop.
    double sx = 1, sy = 1, ox = 0, oy = 0;
    cairo_surface_get_device_scale(whole, &sx, &sy);
    cairo_surface_get_device_offset(whole, &ox, &oy);
    cairo_surface_set_device_scale(part.get(), sx, sy);
    // Offsets are in surface pixels. Pixel ink.x of the whole group is pixel 0 of the crop, so an
    // offset of -50 with ink.x 12 becomes -62 and the ink lands where it was drawn.
    cairo_surface_set_device_offset(part.get(), ox - ink.x, oy - ink.y);
    // The pattern keeps its own reference to the surface, so part may be released on return.
    PatternPtr cropped(cairo_pattern_create_for_surface(part.get()), &cairo_pattern_destroy);
    cairo_matrix_t m;
    cairo_pattern_get_matrix(group, &m);
    cairo_pattern_set_matrix(cropped.get(), &m);
    cairo_pattern_set_filter(cropped.get(), cairo_pattern_get_filter(group));
    cairo_pattern_set_extend(cropped.get(), cairo_pattern_get_extend(group));
    return cropped;
}

}  // namespace

// Needs an object still open: the flag stack is read without an emptiness check. The order is pop
// the group, lift the clip, then draw, so that the outline isn't cut off at the reach.
void Canvas::endObject(double outline, const Colour& colour) {
    cairo_t* c = cr_.get();
    PatternPtr group(cairo_pop_group(c), &cairo_pattern_destroy);
    if (reachOfOpenObjects_.back()) {
        // The outline may reach past the object; the units stay as the object left them.
        cairo_matrix_t units;
        cairo_get_matrix(c, &units);
        cairo_restore(c);
        cairo_set_matrix(c, &units);
    }
    reachOfOpenObjects_.pop_back();
    PatternPtr object = croppedToInk(group.get());
    if (!object) {
        return;
    }
    outline *= outlineScale_;
    if (outline > 0) {
        // Dilate the object's coverage by stamping it around a circle, under the object.
        cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a);
        // 16 stamps are 22.5 degrees apart; for an outline of 2 units, neighbouring stamps lie
        // about 0.78 units from each other, which keeps the rim smooth.
        const int steps = 16;
        for (int i = 0; i < steps; ++i) {
            double angle = 2 * M_PI * i / steps;
            // Saving and restoring around the shift measures each stamp from the object's own
            // place instead of from the previous stamp.
            cairo_save(c);
            cairo_translate(c, outline * std::cos(angle), outline * std::sin(angle));
            cairo_mask(c, object.get());
            cairo_restore(c);
        }
    }
    // Painted last, so the object hides the stamps beneath it and just the rim outside its
    // silhouette shows.
    cairo_set_source(c, object.get());
    cairo_paint(c);
}

Image Canvas::finish() const {
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    Image out(width_, height_);
    const int n = supersample_ * supersample_;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};  // premultiplied b, g, r, a
            for (int sy = 0; sy < supersample_; ++sy) {
                const uint32_t* row = reinterpret_cast<const uint32_t*>(
                    data + static_cast<size_t>(y * supersample_ + sy) * stride);
                for (int sx = 0; sx < supersample_; ++sx) {
                    uint32_t p = row[x * supersample_ + sx];
                    sum[0] += p & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += (p >> 16) & 0xFF;
                    sum[3] += p >> 24;
                }
            }
            uint8_t* d = out.at(x, y);
            // Rounds to nearest. With 16 samples, an alpha sum of 120 gives 8 and is kept, while
            // 119 gives 7 and the pixel stays transparent black as the Image was created, until
            // bleedColour gives it a colour.
            uint32_t a = (sum[3] + n / 2) / n;
            if (a < 8) {
                continue;
            }
            // Un-premultiply from the sums, which keeps the full precision of the samples.
            for (int ch = 0; ch < 3; ++ch) {
                // Index 2 - ch turns the b, g, r sums into r, g, b. If 8 of 16 samples are opaque
                // red, both red and alpha sum to 2040, so red comes out as 255 with alpha 128
                // rather than darkened. The alpha test above rules out division by zero.
                uint32_t v = (sum[2 - ch] * 255 + sum[3] / 2) / sum[3];
                d[ch] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
            d[3] = static_cast<uint8_t>(a);
        }
    }
    bleedColour(out);
    return out;
}

// Spreads colour outwards one pixel per pass for at most 8 passes; transparent pixels further away
// keep the colour they had. known marks pixels whose colour may be passed on, at first the visible
// ones.
void bleedColour(Image& image) {
    const int w = image.width;
    const int h = image.height;
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) {
        known[i] = image.rgba[i * 4 + 3] > 0;
    }
    std::vector<int> frontier;
    for (int pass = 0; pass < 8; ++pass) {
        frontier.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[y * w + x]) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                const int nx[4] = {x - 1, x + 1, x, x};
                const int ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h &&
                        known[ny[k] * w + nx[k]] == 1) {
                        const uint8_t* p = image.at(nx[k], ny[k]);
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                        ++count;
                    }
                }
                if (count > 0) {
                    uint8_t* d = image.at(x, y);
                    for (int ch = 0; ch < 3; ++ch) {
                        // The mean of the known side neighbours, rounded down: 10 and 13 give 11.
                        // Alpha is left alone, so the pixel stays invisible.
                        d[ch] = static_cast<uint8_t>(sum[ch] / count);
                    }
                    frontier.push_back(y * w + x);
                }
            }
        }
        // Nothing spread, because every pixel is known or the picture has no visible pixel to
        // start from; further passes would change nothing.
        if (frontier.empty()) {
            break;
        }
        // Marked only after the full sweep. Marking at once would let a colour run right and down
        // across the picture in a single pass.
        for (int i : frontier) {
            known[i] = 1;
        }
    }
}

}  // namespace artgen
