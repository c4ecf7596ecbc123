/*
 * Sends events through sprites and logs which listeners ran, in what order and with which event
 * data. A bubbling event visits the target and then its parents, and a listener can end that walk
 * early. The tests also hold the dispatcher to its promises when listeners change the list, throw,
 * or expect a more specific event class.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "scene/Guarded.h"
#include "scene/Sprite.h"

namespace scene {
namespace {

// Three nested sprites with one log between them. The listeners keep a pointer to this object, so
// it must stay where it is while events are sent.
struct Chain {
    SpritePtr top = Sprite::create(), middle = Sprite::create(), leaf = Sprite::create();
    std::vector<std::string> log;
    Chain() {
        top->addChild(middle);
        middle->addChild(leaf);
    }
    void listen(const SpritePtr& s, const std::string& tag,
                std::function<void(Event&)> extra = nullptr) {
        s->addEventListener("ping", [this, tag, extra](Event& e) {
            // Logged before `extra` runs, so a listener that stops the event still shows up.
            log.push_back(tag);
            if (extra)
                extra(e);
        });
    }
};

TEST(Events, BubblingEventsRunTargetThenParents) {
    Chain c;
    c.listen(c.top, "top");
    c.listen(c.middle, "middle");
    c.listen(c.leaf, "leaf");
    c.leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(c.log, (std::vector<std::string>{"leaf", "middle", "top"}));
    c.log.clear();
    c.leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(c.log, (std::vector<std::string>{"leaf"}));
}

// The second listener on the same object still runs; only the parents are cut off.
TEST(Events, StopPropagationFinishesTheCurrentObjectOnly) {
    Chain c;
    c.listen(c.middle, "middle1", [](Event& e) { e.stopPropagation(); });
    c.listen(c.middle, "middle2");
    c.listen(c.top, "top");
    c.leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(c.log, (std::vector<std::string>{"middle1", "middle2"}));
}

TEST(Events, StopImmediatePropagationSkipsTheRest) {
    Chain c;
    c.listen(c.middle, "middle1", [](Event& e) { e.stopImmediatePropagation(); });
    c.listen(c.middle, "middle2");
    c.listen(c.top, "top");
    c.leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(c.log, (std::vector<std::string>{"middle1"}));
}

// The target stays the leaf where the event began, while the current target is the object whose
// listeners are running.
TEST(Events, TargetAndCurrentTarget) {
    Chain c;
    EventDispatcher* target = nullptr;
    EventDispatcher* current = nullptr;
    c.top->addEventListener("ping", [&](Event& e) {
        target = e.target();
        current = e.currentTarget();
    });
    c.leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(target, c.leaf.get());
    EXPECT_EQ(current, c.top.get());
}

TEST(Events, ListenersRemovedDuringDispatchDoNotRunAndAddedOnesWaitForTheNext) {
    auto s = Sprite::create();
    int first = 0, second = 0, late = 0;
    // Captured by reference, because the first listener is registered before this id is known.
    ListenerId secondId = 0;
    s->addEventListener("ping", [&](Event&) {
        ++first;
        s->removeEventListener(secondId);
        s->addEventListener("ping", [&](Event&) { ++late; });
    });
    secondId = s->addEventListener("ping", [&](Event&) { ++second; });
    s->dispatchEventWith("ping");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
    // Also takes out the one added during the first dispatch, so `late` cannot run in the second.
    s->removeEventListeners("ping");
    s->dispatchEventWith("ping");
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(s->hasEventListener("ping"));
}

TEST(Events, ThrowingListenerIsReportedAndTheNextRuns) {
    auto s = Sprite::create();
    bool after = false;
    s->addEventListener("ping", [](Event&) { throw std::runtime_error("min > max"); });
    // Not a std::exception, so it has no message to print and needs a catch of its own.
    s->addEventListener("ping", [](Event&) { throw 42; });
    s->addEventListener("ping", [&](Event&) { after = true; });
    ::testing::internal::CaptureStderr();
    s->dispatchEventWith("ping");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(after);
    EXPECT_NE(err.find("error: min > max"), std::string::npos) << err;
    EXPECT_NE(err.find("error: unknown exception"), std::string::npos) << err;
}

TEST(Events, TypedListenersOnlyHearTheirClass) {
    auto s = Sprite::create();
    float passed = -1;
    s->addEventListener<EnterFrameEvent>(Event::ENTER_FRAME,
                                         [&](EnterFrameEvent& e) { passed = e.passedTime(); });
    // The type matches but the class does not, so the listener is passed over and `passed` keeps
    // its -1.
    s->dispatchEventWith(Event::ENTER_FRAME);  // a plain event of that type
    EXPECT_EQ(passed, -1);
    EnterFrameEvent e(0.25f);
    s->dispatchEvent(e);
    EXPECT_EQ(passed, 0.25f);
}

}  // namespace
}  // namespace scene
