#pragma once
// The native layer above the scene, in device pixels: splash screens and the text input.

#include <functional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Painter.h"

namespace platform {

class Overlay {
  public:
    virtual ~Overlay() = default;
    // Removes the fill, the image and the text input.
    virtual void clear() = 0;
    virtual void setFill(Color color) = 0;
    virtual void setCenteredImage(Bitmap image) = 0;
    virtual bool empty() const = 0;
};

struct TextInputBox {
    // In units of the 960 x 640 virtual stage; the overlay maps them onto the window.
    float x = 0, y = 0, width = 0, height = 0;
    float fontSize = 20;
    Color color{0, 0, 0, 255};
    int maxLength = 20;
};

class TextInput {
  public:
    using Changed = std::function<void(const std::u16string&)>;
    virtual ~TextInput() = default;
    virtual void show(const TextInputBox& box, std::u16string initial, Changed changed = {}) = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
    virtual std::u16string text() const = 0;
};

}  // namespace platform
