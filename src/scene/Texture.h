#pragma once
// A picture to draw: a whole image (uploaded to the painter on first draw, with pre-scaled
// levels ½ and ¼ for pictures drawn much smaller) or a named region of another texture,
// possibly trimmed (its frame gives the untrimmed size and where the region sits in it).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Painter.h"
#include "scene/Rect.h"

namespace scene {

class Texture {
  public:
    struct Options {
        bool retainPixels = false;  // keep the pixels for pixel-exact hit tests
        bool scaledLevels = true;   // build the ½ and ¼ levels at upload
    };

    // What a draw needs: the GPU texture of the chosen level and the region's coordinates.
    struct Drawable {
        std::shared_ptr<platform::GpuTexture> gpu;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    static std::shared_ptr<Texture> fromBitmap(platform::Bitmap pixels, std::string name,
                                               Options options);
    static std::shared_ptr<Texture> fromBitmap(platform::Bitmap pixels, std::string name = {}) {
        return fromBitmap(std::move(pixels), std::move(name), Options{});
    }
    // Reads the size now and decodes on first draw. Throws std::runtime_error naming the
    // texture when the bytes are not a PNG picture.
    static std::shared_ptr<Texture> fromPng(std::vector<std::uint8_t> bytes, std::string name,
                                            Options options);
    static std::shared_ptr<Texture> fromPng(std::vector<std::uint8_t> bytes, std::string name) {
        return fromPng(std::move(bytes), std::move(name), Options{});
    }
    // `region` in the parent's pixels; `frame`, for a trimmed region, is the untrimmed box
    // relative to the region (frame.x and frame.y are zero or negative). Throws
    // std::invalid_argument naming the region when it lies outside the parent.
    static std::shared_ptr<Texture> fromRegion(const std::shared_ptr<Texture>& parent, Rect region,
                                               std::optional<Rect> frame = {},
                                               std::string name = {});

    const std::string& name() const { return name_; }
    // The untrimmed size.
    float width() const { return frame_ ? frame_->width : region_.width; }
    float height() const { return frame_ ? frame_->height : region_.height; }
    // The region in the root picture's pixels, and the optional frame.
    const Rect& region() const { return region_; }
    const std::optional<Rect>& frame() const { return frame_; }
    const std::shared_ptr<Texture>& parent() const { return parent_; }

    // True when the pixels are kept, so alphaAt answers.
    bool hasPixels() const;
    // Alpha at a point of the untrimmed box; 0 outside the region, 255 when no pixels are kept.
    std::uint8_t alphaAt(float x, float y) const;
    // The pixels of the region (decoding when needed); for masks applied on the CPU.
    platform::Bitmap regionPixels() const;

    // Uploads on first use. `scale` is device pixels per texture pixel: at 0.5 or less the ½
    // level is drawn, at 0.25 or less the ¼ level. A picture that cannot be decoded is
    // reported on standard error (naming it) once and gives no GPU texture.
    Drawable drawable(platform::Painter& painter, float scale, bool smooth) const;
    // Starts decoding the root picture and building its scaled levels on a thread of its own,
    // so that the first draw finds them ready; a decoding error is reported at that draw. Does
    // nothing for a picture already decoded, drawn or on its way.
    void decodeAhead() const;

  private:
    struct Key {};

  public:
    explicit Texture(Key) {}

  private:
    struct Root;

    std::string name_;
    std::shared_ptr<Root> root_;
    std::shared_ptr<Texture> parent_;
    Rect region_;
    std::optional<Rect> frame_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace scene
