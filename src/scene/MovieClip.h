#pragma once
// An image that shows a sequence of frames at a frame rate; a juggler advances it.
// Dispatches `complete` each time the last frame has run out.

#include <memory>
#include <vector>

#include "scene/Animatable.h"
#include "scene/Image.h"

namespace scene {

class MovieClip : public Image, public Animatable {
  public:
    // Throws std::invalid_argument for no frames or a frame rate not above zero.
    MovieClip(std::vector<TexturePtr> frames, float fps = 12);
    static std::shared_ptr<MovieClip> create(std::vector<TexturePtr> frames, float fps = 12) {
        return std::make_shared<MovieClip>(std::move(frames), fps);
    }

    void play() { playing_ = true; }
    // Pauses on the current frame.
    void pause() { playing_ = false; }
    // Pauses and goes back to the first frame.
    void stop();
    bool isPlaying() const { return playing_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float fps() const { return fps_; }
    void setFps(float fps);
    std::size_t numFrames() const { return frames_.size(); }
    std::size_t currentFrame() const { return currentFrame_; }
    void setCurrentFrame(std::size_t frame);
    float totalTime() const { return static_cast<float>(frames_.size()) / fps_; }
    void setFrames(std::vector<TexturePtr> frames);

    void advanceTime(float seconds) override;

  private:
    void showFrame(std::size_t frame);

    std::vector<TexturePtr> frames_;
    float fps_;
    float currentTime_ = 0;
    std::size_t currentFrame_ = 0;
    bool playing_ = true;
    bool loop_ = true;
};

}  // namespace scene
