#pragma once
// Decodes pictures with SDL_image (PNG and whatever else it was built with).

#include "platform/ImageDecoder.h"

namespace platform::sdl {

class SdlImageDecoder : public ImageDecoder {
  public:
    Bitmap decode(std::span<const std::uint8_t> bytes, std::string_view what) const override;
    // SDL keeps its error text per thread, freed only for threads it started itself.
    void threadEnding() const override;
};

}  // namespace platform::sdl
