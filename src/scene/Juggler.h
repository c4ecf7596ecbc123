#pragma once
// Advances animations (tweens, delayed calls, movie clips, nested jugglers) by frame time.
// Objects may be added and removed while it advances; objects added then start next frame.

#include <functional>
#include <memory>
#include <vector>

#include "scene/Animatable.h"
#include "scene/DelayedCall.h"
#include "scene/Tween.h"

namespace scene {

class Juggler : public Animatable {
  public:
    // Adding an object twice keeps one entry.
    void add(const std::shared_ptr<Animatable>& object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    // Removes the tweens whose target is `target` (by address).
    void removeTweens(const void* target);
    bool containsTweens(const void* target) const;
    // Removes everything.
    void purge();

    // A tween already added.
    template <class T>
    TweenPtr tween(const std::shared_ptr<T>& target, float time,
                   Transition transition = Transition::Linear) {
        auto t = Tween::create(target, time, transition);
        add(t);
        return t;
    }
    // Calls `call` after `delay` seconds; cancel the returned call to stop it.
    DelayedCallPtr delayedCall(std::function<void()> call, float delay);

    float elapsedTime() const { return elapsed_; }
    void advanceTime(float seconds) override;

  private:
    std::vector<std::shared_ptr<Animatable>> objects_;
    float elapsed_ = 0;
    int advancing_ = 0;
};

}  // namespace scene
