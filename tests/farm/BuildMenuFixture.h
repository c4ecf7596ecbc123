#pragma once
// The farm with the game's own build menu and sidebars over it, on a screen of a chosen
// shape; the player taps and drags at stage points while the test clock stands still unless
// moved by hand.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "HudFixture.h"
#include "farm/FarmGame.h"
#include "farm/SaveData.h"
#include "farm/Utils.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/BuildMenu.h"
#include "farm/hud/HUD.h"

namespace farm::test {

class BuildMenuFixture : public HudFixture {
  protected:
    // A first run at this tutorial stage (over unless a test says otherwise), with the game's
    // own panels.
    void enterWithMenu(double aspectRatio = 1.5, std::int32_t stage = 11) {
        enterFarm(aspectRatio);
        FarmGame::tutorialStage = stage;
    }

    // The player's progress, read as a save's fields: unlike a fresh load it keeps the
    // listeners the farm installed (the info box, the save).
    static void progress(int level, std::int32_t gold, std::uint32_t workers = 1) {
        std::ostringstream fields;
        fields << ';' << GameStateHolder::xpPerLevel.at(static_cast<std::size_t>(level - 1)) << ';'
               << gold << ";0;0;0;" << workers << ';';
        const std::string text = fields.str();
        GameStateHolder::loadFromString(std::u16string(text.begin(), text.end()), 0);
    }

    BuildMenu& menu() { return static_cast<BuildMenu&>(*HUD::buildMenu); }

    // Taps the build button and waits until the menu has slid down and takes touches.
    void openMenu() {
        tapOn(*HUD::buildButton());
        advance(HUD::OPEN_SECONDS + 0.1f);
        frames();
    }

    // Where a carousel's icon shows on the stage, its middle.
    Point iconPoint(const BuildMenuCarousel& carousel, std::size_t index) {
        const scene::Rect box = carousel.icons().at(index)->getBounds(stage.get());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }

    // Lets a glide and the snap that ends it run out.
    void settle() { advance(3); }

    // Brings an icon to the middle by tapping the icons on the way, two at a time.
    void bringToCentre(const BuildMenuCarousel& carousel, std::size_t index) {
        for (int guard = 0; carousel.selectionIndex() != index && guard < 200; ++guard) {
            const std::size_t at = carousel.selectionIndex();
            const std::size_t next =
                index > at ? std::min(at + 2, index) : at - std::min<std::size_t>(2, at - index);
            ASSERT_FALSE(carousel.icons()[next]->locked()) << "icon " << next << " is locked";
            tap(iconPoint(carousel, next));
            advance(1);
            frames();
        }
        ASSERT_EQ(carousel.selectionIndex(), index);
    }

    // The save file as it lies on disk now; empty when there is none.
    std::u16string savedFile() {
        services.files.waitForWrites();
        services.files.deliverCompleted();
        return Utils::isFileExist(SaveData::SAVE_FILE) ? Utils::readFile(SaveData::SAVE_FILE)
                                                       : std::u16string();
    }
};

}  // namespace farm::test
