#pragma once
// The native layer above the stage, in device pixels of the viewport: a full fill, a centred
// picture (the splash screens) and the text input.

#include <memory>

#include "platform/Overlay.h"
#include "platform/sdl/SdlTextInput.h"

namespace platform::sdl {

class SdlOverlay : public Overlay {
  public:
    explicit SdlOverlay(SdlTextInput& textInput) : textInput_(textInput) {}

    void clear() override;
    void setFill(Color color) override { fill_ = color; }
    void setCenteredImage(Bitmap image) override;
    bool empty() const override;

    // Draws after the stage, so screenshots include it.
    void draw(Painter& painter, double nowMs);

  private:
    SdlTextInput& textInput_;
    std::optional<Color> fill_;
    Bitmap image_;
    std::shared_ptr<GpuTexture> imageTexture_;
    const Painter* imagePainter_ = nullptr;
};

}  // namespace platform::sdl
