/*
 * Gives the HUD tests their panels, taps, saved levels, clock and sound log. The recording panels
 * are installed before the farm is entered, and the remaining helpers act on the stage, game state
 * and test services that entering leaves ready.
 */
#include "HudFixture.h"

#include <sstream>

#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HudPanels.h"

namespace farm::test {

void HudFixture::enterFarmWithPanels(double aspectRatio) {
    buildMenu = RecordingPanel::create(960, BUILD_MENU_HEIGHT);
    cropsSidebar = RecordingPanel::create(SIDEBAR_WIDTH, 640);
    infoSidebar = RecordingPanel::create(SIDEBAR_WIDTH, 640);
    // These callbacks hold the fixture's pointer, so nothing may call them once the fixture is
    // gone.
    HudPanels::buildMenu = [this] { return buildMenu; };
    HudPanels::cropsSidebar = [this] { return cropsSidebar; };
    HudPanels::infoSidebar = [this] { return infoSidebar; };
    enterFarm(aspectRatio);
}

void HudFixture::tapOn(const scene::DisplayObject& object) {
    const scene::Rect box = object.getBounds(stage.get());
    tap({box.x + box.width / 2, box.y + box.height / 2});
}

void HudFixture::loadLevel(int level, std::int32_t gold) {
    std::ostringstream fields;
    // Level 2 reads entry 1 of the table. Level 0 would become a huge index, and at() would throw.
    fields << ';' << GameStateHolder::xpPerLevel.at(static_cast<std::size_t>(level - 1)) << ';'
           << gold << ";0;0;0;1;0;";
    // The text holds only ASCII characters, so it can be widened one by one.
    const std::string text = fields.str();
    GameStateHolder::loadFromString(std::u16string(text.begin(), text.end()), 0);
}

void HudFixture::advance(float seconds) {
    stage->advanceTime(seconds);
}

std::vector<std::string> HudFixture::takeSounds() {
    std::vector<std::string> names;
    // Only plays are returned, but the clearing below drops calls of other kinds too.
    for (const auto& call : services.sound.calls())
        if (call.kind == test_support::SoundCall::Kind::Play)
            names.push_back(call.name);
    services.sound.clearCalls();
    return names;
}

bool HudFixture::topmost(const scene::DisplayObject& child) {
    return hud().numChildren() > 0 && hud().getChildAt(hud().numChildren() - 1).get() == &child;
}

}  // namespace farm::test
