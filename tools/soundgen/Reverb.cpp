/*
 * Turns a mono send into a stereo room tail with two separate sides, each six parallel combs
 * followed by two diffusers in series. Each process call moves the delay lines on by one sample,
 * so samples must be fed in order. The result is the tail alone, without the send mixed in.
 */
#include "Reverb.h"

#include <array>
#include <cstddef>

namespace soundgen {
namespace {

class Comb {
  public:
    Comb(std::size_t length, float feedback, float damping)
        : buffer_(length), feedback_(feedback), damping_(damping) {}
    float process(float x) {
        const float out = buffer_[index_];
        // A low-pass inside the loop, so highs lose more on each round than lows, which shrink
        // only by the feedback: at 0.8 their echoes go 1, 0.8, 0.64.
        stored_ = out * (1 - damping_) + stored_ * damping_;
        buffer_[index_] = x + stored_ * feedback_;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

  private:
    Mono buffer_;
    std::size_t index_ = 0;
    float feedback_;
    float damping_;
    float stored_ = 0;
};

class AllPass {
  public:
    explicit AllPass(std::size_t length) : buffer_(length) {}
    float process(float x) {
        const float delayed = buffer_[index_];
        // An impulse of 1 comes out as -1 at once, then as 1, 0.5 and 0.25 after one, two and
        // three buffer lengths.
        const float out = delayed - x;
        buffer_[index_] = x + delayed * 0.5f;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

  private:
    Mono buffer_;
    std::size_t index_ = 0;
};

class Side {
  public:
    Side(std::size_t spread, RoomSettings room) {
        constexpr std::array<std::size_t, 6> combLengths{557, 593, 641, 677, 709, 751};
        for (std::size_t length : combLengths) {
            combs_.emplace_back(length + spread, static_cast<float>(room.size),
                                static_cast<float>(room.damping));
        }
        for (std::size_t length : {278u, 173u}) {
            allPasses_.emplace_back(length + spread / 2);
        }
    }
    float process(float x) {
        float sum = 0;
        for (Comb& comb : combs_) {
            sum += comb.process(x);
        }
        for (AllPass& pass : allPasses_) {
            sum = pass.process(sum);
        }
        return sum / static_cast<float>(combs_.size());
    }

  private:
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace

Stereo reverberate(const Mono& send, RoomSettings room, bool circular) {
    Side left(0, room);
    Side right(23, room);
    // This pass only fills the delay lines; without it the loop would begin dry. A send that is
    // not circular must bring its own silence at the end, as the output stops with it.
    if (circular) {
        for (float x : send) {
            left.process(x);
            right.process(x);
        }
    }
    Stereo out(send.size());
    for (std::size_t i = 0; i < send.size(); ++i) {
        out.left[i] = left.process(send[i]);
        out.right[i] = right.process(send[i]);
    }
    return out;
}

}  // namespace soundgen
