#pragma once
// A game that has entered its farm with the HUD over it, and panels that record how the HUD
// opens them; the player's taps land at stage points, the clock runs by hand.

#include <memory>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "farm/hud/HUD.h"
#include "farm/hud/HudPanel.h"
#include "scene/Quad.h"

namespace farm::test {

// A panel of a given size that keeps the flag of every refill.
class RecordingPanel : public HudPanel {
  public:
    static std::shared_ptr<RecordingPanel> create(float width, float height) {
        auto panel = std::make_shared<RecordingPanel>();
        panel->addChild(scene::Quad::create(width, height));
        return panel;
    }
    void update(bool flag) override { updates.push_back(flag); }

    std::vector<bool> updates;
};

class HudFixture : public WorldFixture {
  protected:
    static constexpr float BUILD_MENU_HEIGHT = 400;
    static constexpr float SIDEBAR_WIDTH = 310;

    // Installs the recording panels, then enters the farm.
    void enterFarmWithPanels(double aspectRatio = 1.5);

    HUD& hud() { return *HUD::instance(); }
    // A tap on the middle of an object as it shows on the stage.
    void tapOn(const scene::DisplayObject& object);
    // A game loaded at the first XP of `level`, as a restore reads it: the listeners the HUD
    // installed stay. The level only rises from the current one.
    static void loadLevel(int level, std::int32_t gold);
    // Runs the game clock by exactly this time, in one step: what it starts runs from the
    // next frame on.
    void advance(float seconds);
    // The names of the sounds played since the last call.
    std::vector<std::string> takeSounds();
    // True when `child` is the topmost child of the HUD.
    bool topmost(const scene::DisplayObject& child);

    std::shared_ptr<RecordingPanel> buildMenu;
    std::shared_ptr<RecordingPanel> cropsSidebar;
    std::shared_ptr<RecordingPanel> infoSidebar;
};

}  // namespace farm::test
