/*
 * Builds the bundle of device services and keeps it installed for the object's lifetime. Both
 * public constructors delegate to the private one, which fills a platform::Services with pointers
 * to the members and installs it. The destructor takes it down again, and in between the test
 * calls deliver() to hand over finished work.
 */
#include "support/TestServices.h"

#include "platform/sdl/TtfTextRenderer.h"

namespace test_support {

TestServices::TestServices(const std::filesystem::path& genDir, std::uint64_t seed)
    : TestServices(std::make_unique<text::Resources>(text::Resources::fromGeneratedDir(genDir)),
                   nullptr, seed) {}

TestServices::TestServices(const text::Resources& resources, std::uint64_t seed)
    : TestServices(nullptr, &resources, seed) {}

// Exactly one of `owned` and `resources` is set. ownedResources_ is declared before resources_, so
// it already holds its value when resources_ is chosen by testing it.
TestServices::TestServices(std::unique_ptr<text::Resources> owned, const text::Resources* resources,
                           std::uint64_t seed)
    : ownedResources_(std::move(owned)),
      resources_(ownedResources_ ? *ownedResources_ : *resources),
      random_(seed),
      files_(folder_.path()),
      sound_(&clock_),
      text_(std::make_unique<platform::sdl::TtfTextRenderer>(resources_)) {
    platform::Services s;
    s.clock = &clock_;
    s.random = &random_;
    s.files = &files_;
    s.sound = &sound_;
    s.http = &http_;
    s.deviceIdentity = &deviceIdentity_;
    s.browser = &browser_;
    s.app = &app_;
    s.overlay = &overlay_;
    s.text = text_.get();
    s.images = &images_;
    s.resources = &resources_;
    platform::installServices(s);
}

TestServices::~TestServices() {
    // Queued writes finish first, while the services are still installed and folder_ still exists.
    files_.waitForWrites();
    platform::uninstallServices();
}

void TestServices::deliver() {
    files_.deliverCompleted();
    http_.poll();
}

}  // namespace test_support
