// With nothing touched, the menu and the farm repaint without new textures, re-rasterised
// texts or rebuilt picture caches: their animations move what was already made.

#include <gtest/gtest.h>

#include <functional>

#include "MainMenuTestFixture.h"
#include "farm/hud/mainmenu/NewsLine.h"
#include "platform/headless/CountingPainter.h"
#include "scene/DisplayObjectContainer.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"

namespace farm::test {
namespace {

constexpr int SETTLING_FRAMES = 60;
constexpr int IDLE_FRAMES = 600;

struct Work {
    int textures = 0;
    int rasterisations = 0;
    int cacheRebuilds = 0;
};

class IdleFramesTest : public MainMenuFixture {
  protected:
    // What painting has made so far, over the painter and every object on the stage.
    Work work() const {
        Work total{painter.texturesCreated(), 0, 0};
        const std::function<void(const scene::DisplayObject&)> visit =
            [&](const scene::DisplayObject& object) {
                if (const auto* text = dynamic_cast<const scene::TextField*>(&object))
                    total.rasterisations += text->rasterisations();
                if (const auto* sprite = dynamic_cast<const scene::Sprite*>(&object))
                    total.cacheRebuilds += sprite->cacheRebuilds();
                if (const auto* container =
                        dynamic_cast<const scene::DisplayObjectContainer*>(&object)) {
                    for (const auto& child : container->children())
                        visit(*child);
                }
            };
        visit(*stage);
        return total;
    }

    void paintedFrames(int count) {
        for (int i = 0; i < count; ++i) {
            frames();
            stage->render(painter);
        }
    }

    void expectIdle() {
        paintedFrames(SETTLING_FRAMES);
        const Work before = work();
        ASSERT_GT(before.textures, 0) << "the settling frames painted nothing";
        paintedFrames(IDLE_FRAMES);
        const Work after = work();
        EXPECT_EQ(after.textures, before.textures) << "textures uploaded while idle";
        EXPECT_EQ(after.rasterisations, before.rasterisations) << "texts re-rasterised";
        EXPECT_EQ(after.cacheRebuilds, before.cacheRebuilds) << "picture caches rebuilt";
    }

    platform::headless::CountingPainter painter{960, 640};
};

TEST_F(IdleFramesTest, TheMainMenuIdlesWithoutNewPicturesTextsOrCaches) {
    startGame();
    // The news line on its plate, as a player sees the menu.
    http().answer(FEED_URL, "news of the day\n");
    http().poll();
    ASSERT_TRUE(game->newsLine()->plate()->visible());
    expectIdle();
}

TEST_F(IdleFramesTest, TheFarmIdlesWithoutNewPicturesTextsOrCaches) {
    enterFarm();
    expectIdle();
}

}  // namespace
}  // namespace farm::test
