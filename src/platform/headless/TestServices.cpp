/*
 * Owns one of each service and installs pointers to them for as long as the object lives. The
 * public constructors both end in the private one, which fills the table.
 */
#include "platform/headless/TestServices.h"

#include "platform/sdl/TtfTextRenderer.h"

namespace platform::headless {

TestServices::TestServices(const std::filesystem::path& genDir, std::uint64_t seed)
    : TestServices(std::make_unique<Resources>(Resources::fromGeneratedDir(genDir)), nullptr,
                   seed) {}

TestServices::TestServices(const Resources& resources, std::uint64_t seed)
    : TestServices(nullptr, &resources, seed) {}

// Takes either resources to own or a pointer to the caller's; with no owned ones, the pointer must
// not be null.
TestServices::TestServices(std::unique_ptr<Resources> owned, const Resources* resources,
                           std::uint64_t seed)
    : ownedResources_(std::move(owned)),
      resources_(ownedResources_ ? *ownedResources_ : *resources),
      random_(seed),
      files_(folder_.path()),
      sound_(&clock_),
      text_(std::make_unique<sdl::TtfTextRenderer>(resources_)) {
    Services s;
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
    s.resources = &resources_;
    installServices(s);
}

TestServices::~TestServices() {
    // Queued writes go into the temporary folder, so they must finish before the members, and the
    // folder with them, are destroyed.
    files_.waitForWrites();
    uninstallServices();
}

void TestServices::deliver() {
    files_.deliverCompleted();
    http_.poll();
}

}  // namespace platform::headless
