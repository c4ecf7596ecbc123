/*
 * Renders small trees into a recording painter and counts the vertices that arrive, which shows
 * what was left out as off screen or clipped. The same count, next to the rebuild and
 * rasterisation counters, shows when a flattened sprite or a text field repeats its costly work.
 * The tests change the tree, render it, then read the counters, and those that compare two states
 * render once before the change to have a starting point.
 */
#include <gtest/gtest.h>

#include "FakePainter.h"
#include "FakeTextRenderer.h"
#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/Stage.h"
#include "scene/TextField.h"

namespace scene {
namespace {

using scene::testing::FakePainter;

struct CullFixture : ::testing::Test {
    StagePtr stage = Stage::create(960, 640);
    FakePainter painter{960, 640};
    TexturePtr texture = Texture::fromBitmap(platform::Bitmap(8, 8), "dot");

    // Clears the log first, so the count covers this one render. A visible image or quad adds 4.
    std::size_t verticesDrawn() {
        painter.calls.clear();
        stage->render(painter);
        std::size_t n = 0;
        for (const auto& call : painter.calls)
            n += call.vertices.size();
        return n;
    }
};

struct CullCase {
    const char* what;
    float x, y, rotation;
    // Empty means the parent sets no clip.
    std::optional<Rect> parentClip;
    bool drawn;
};

TEST_F(CullFixture, OnlyPicturesThatReachTheViewOrTheClipAreSubmitted) {
    // The pictures are 8 wide and the view is 960, so x = -4 leaves 4 units showing and x = -20
    // none. Half a turn about the top left corner makes the one at 965 cover 957 to 965, back over
    // the edge.
    const CullCase cases[] = {
        {"inside", 100, 100, 0, {}, true},
        {"partly off the left edge", -4, 100, 0, {}, true},
        {"wholly left", -20, 100, 0, {}, false},
        {"wholly right", 970, 100, 0, {}, false},
        {"wholly below", 100, 650, 0, {}, false},
        {"rotated back into view", 965, 100, 3.14159f, {}, true},
        {"on screen but outside its parent's clip", 100, 100, 0, Rect{300, 300, 50, 50}, false},
        {"inside its parent's clip", 310, 310, 0, Rect{300, 300, 50, 50}, true},
    };
    for (const CullCase& c : cases) {
        // A new stage and texture for each row: an old tree would add its vertices, and a texture
        // uploaded by an earlier row would hide a missing upload.
        stage = Stage::create(960, 640);
        texture = Texture::fromBitmap(platform::Bitmap(8, 8), "dot");
        painter.created.clear();
        auto parent = Sprite::create();
        parent->setClipRect(c.parentClip);
        auto image = Image::create(texture);
        image->setPosition(c.x, c.y);
        image->setRotation(c.rotation);
        // An untextured twin in the same place checks that both kinds are culled alike, hence 4 +
        // 4 = 8 vertices.
        auto quad = Quad::create(8, 8);
        quad->setPosition(c.x, c.y);
        quad->setRotation(c.rotation);
        parent->addChild(image);
        parent->addChild(quad);
        stage->addChild(parent);
        EXPECT_EQ(verticesDrawn(), c.drawn ? 8u : 0u) << c.what;
        // A picture never seen is never uploaded.
        EXPECT_EQ(painter.created.empty(), !c.drawn) << c.what;
    }
}

TEST_F(CullFixture, AFlattenedSpriteRecordsItsOffScreenChildrenForWhenItMoves) {
    auto layer = Sprite::create();
    auto image = Image::create(texture);
    image->setPosition(1000, 100);
    layer->addChild(image);
    layer->flatten();
    stage->addChild(layer);
    verticesDrawn();
    // 1000 - 900 puts the image at 100. Had the recording left it out as off screen, nothing would
    // be drawn here.
    layer->setX(-900);  // moving the sprite replays its recording
    EXPECT_EQ(verticesDrawn(), 4u);
    EXPECT_TRUE(layer->hasValidCache());
    EXPECT_EQ(layer->cacheRebuilds(), 1);
    EXPECT_FLOAT_EQ(painter.calls[0].vertices[0].x, 100);
    image->setX(990);  // a change inside records it again
    verticesDrawn();
    EXPECT_EQ(layer->cacheRebuilds(), 2);
}

TEST_F(CullFixture, AnOffScreenTextFieldIsNotRasterisedAgainWhenTheZoomChanges) {
    scene::testing::FakeTextRenderer text;
    TextField::setTextRenderer(&text);
    auto world = Sprite::create();
    stage->addChild(world);
    auto field = TextField::create(100, 20, u"far", "Verdana", 10, 0);
    field->setPosition(2000, 100);
    world->addChild(field);
    verticesDrawn();
    EXPECT_EQ(field->rasterisations(), 1);  // laid out once to know its size
    // 2000 * 0.8 = 1600, still beyond 960, so the new zoom must not cost a rasterisation yet.
    world->setScale(0.8f);
    EXPECT_EQ(verticesDrawn(), 0u);
    EXPECT_EQ(field->rasterisations(), 1);
    world->setScale(0.4f);  // 800 units: in view now
    EXPECT_EQ(verticesDrawn(), 4u);
    EXPECT_EQ(field->rasterisations(), 2);
    // The renderer is shared by the whole class and `text` dies with this test.
    TextField::setTextRenderer(nullptr);
}

// Counts the redraw notices that reach it.
class NoticedSprite : public Sprite {
  public:
    int notices = 0;

  protected:
    void childRequiresRedraw() override {
        ++notices;
        Sprite::childRequiresRedraw();
    }
};

TEST_F(CullFixture, ARedrawNoticeStopsAtAParentAlreadyToldSinceTheLastRebuild) {
    auto top = std::make_shared<NoticedSprite>();
    auto layer = Sprite::create();
    layer->flatten();
    std::vector<ImagePtr> images;
    for (int i = 0; i < 100; ++i) {
        images.push_back(Image::create(texture));
        layer->addChild(images.back());
    }
    top->addChild(layer);
    stage->addChild(top);
    verticesDrawn();
    ASSERT_TRUE(layer->hasValidCache());
    // Building the tree sent notices too; the count starts after the first render.
    top->notices = 0;
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i]->setX(static_cast<float>(i));
    EXPECT_EQ(top->notices, 1);
    EXPECT_FALSE(layer->hasValidCache());
    // One hundred images of 4 vertices, all from one rebuild.
    EXPECT_EQ(verticesDrawn(), 400u);
    EXPECT_FLOAT_EQ(painter.calls[0].vertices.back().x, 99 + 8);
    // After the rebuild a change is told again, all the way up.
    images[5]->setX(500);
    EXPECT_EQ(top->notices, 2);
    EXPECT_FALSE(layer->hasValidCache());
}

}  // namespace
}  // namespace scene
