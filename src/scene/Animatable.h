#pragma once
// Something a juggler advances every frame until it says it is complete.

namespace scene {

class Animatable {
  public:
    virtual ~Animatable() = default;
    virtual void advanceTime(float seconds) = 0;
    // A complete object leaves its juggler.
    virtual bool isComplete() const { return false; }
};

}  // namespace scene
