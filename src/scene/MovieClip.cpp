/*
 * Turns elapsed time into a frame index and shows that frame by swapping the image's texture. The
 * setters derive the time from the frame, while advanceTime derives the frame from the time. The
 * frame list is kept non-empty and the rate above zero, which the divisions and front() rely on.
 */
#include "scene/MovieClip.h"

#include <cmath>
#include <stdexcept>

namespace scene {

namespace {
std::vector<TexturePtr> checked(std::vector<TexturePtr> frames) {
    if (frames.empty())
        throw std::invalid_argument("MovieClip: no frames");
    for (const auto& f : frames)
        if (!f)
            throw std::invalid_argument("MovieClip: a frame without a texture");
    return frames;
}
float checkedFps(float fps) {
    // Written as a negation so that NaN is refused too.
    if (!(fps > 0))
        throw std::invalid_argument("MovieClip: frame rate must be above zero");
    return fps;
}
// Frame boundaries land on sums of 1/fps, which float arithmetic misses by a hair.
constexpr float FRAME_SLACK = 1e-4f;
}  // namespace

// The base is built before frames_, so checked gets a copy and the move comes afterwards.
MovieClip::MovieClip(std::vector<TexturePtr> frames, float fps)
    : Image(checked(frames).front()), frames_(std::move(frames)), fps_(checkedFps(fps)) {}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

void MovieClip::setFps(float fps) {
    fps_ = checkedFps(fps);
    // Keeps the frame but drops the time already spent in it: frame 3 at 6 fps becomes 0.5
    // seconds.
    currentTime_ = static_cast<float>(currentFrame_) / fps_;
}

void MovieClip::setCurrentFrame(std::size_t frame) {
    if (frame >= frames_.size())
        throw std::out_of_range("MovieClip: frame " + std::to_string(frame) + " of " +
                                std::to_string(frames_.size()));
    currentTime_ = static_cast<float>(frame) / fps_;
    showFrame(frame);
}

void MovieClip::setFrames(std::vector<TexturePtr> frames) {
    // A bad list throws before the assignment, which leaves the old frames in place.
    frames_ = checked(std::move(frames));
    currentFrame_ = 0;
    currentTime_ = 0;
    setTexture(frames_.front());
    readjustSize();
}

void MovieClip::showFrame(std::size_t frame) {
    currentFrame_ = frame;
    setTexture(frames_[frame]);
}

void MovieClip::advanceTime(float seconds) {
    if (!playing_ || seconds <= 0)
        return;
    const float total = totalTime();
    // Played to its end before: play() starts it over.
    if (!loop_ && currentTime_ >= total)
        currentTime_ = 0;
    currentTime_ += seconds;
    bool completed = false;
    // Four frames at 10 fps last 0.4 seconds, and from about 0.39999 on they count as finished.
    if (currentTime_ >= total - FRAME_SLACK / fps_) {
        completed = true;
        if (loop_) {
            // Keeps the overshoot: 0.95 in a 0.4 second clip becomes 0.15, which is frame 1. A
            // long step that passes several loops still completes once.
            currentTime_ = std::fmod(currentTime_, total);
            // A time accepted just short of the end passes through fmod unchanged and would show
            // the last frame again.
            if (total - currentTime_ < FRAME_SLACK / fps_)
                currentTime_ = 0;
        } else {
            currentTime_ = total;
            playing_ = false;
        }
    }
    const auto frame = static_cast<std::size_t>(std::floor(currentTime_ * fps_ + FRAME_SLACK));
    // A finished clip that does not loop has a time equal to total, which gives an index one past
    // the last frame.
    showFrame(std::min(frame, frames_.size() - 1));
    // Sent last, when time, frame and playing_ are settled, so what a listener changes is not
    // overwritten.
    if (completed)
        dispatchEventWith(Event::COMPLETE);
}

}  // namespace scene
