#pragma once
// An overlay for tests: keeps what the game last put on the native layer.

#include "platform/Overlay.h"

namespace test_support {

class RecordingOverlay final : public platform::Overlay {
  public:
    struct State {
        bool filled = false;
        platform::Color fill;
        int imageWidth = 0;
        int imageHeight = 0;
    };
    void clear() override {
        state = {};
        ++clears;
    }
    void setFill(platform::Color color) override {
        state.filled = true;
        state.fill = color;
    }
    void setCenteredImage(platform::Bitmap image) override {
        state.imageWidth = image.width;
        state.imageHeight = image.height;
    }
    bool empty() const override { return !state.filled && state.imageWidth == 0; }

    State state;
    int clears = 0;
};

}  // namespace test_support
