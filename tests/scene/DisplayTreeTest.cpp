/*
 * Checks the display tree without drawing: how positions, pivots, scales and rotations combine
 * through nested containers, how hit tests and bounds use them, and how the child list behaves
 * when it is edited or sorted. Parents hold their children alive, so the tests of removal and
 * moving also pin down ownership. Changing a parent sends events, and which ones an object hears
 * depends on whether it was moved itself or carried along by an ancestor, and on whether the stage
 * is above it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/Stage.h"

namespace scene {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The tolerance is needed because sines and cosines of a float PI are not exact.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// `local` lies in the object's own space and `global` in that of its parent; the test applies the
// outer sprite's offset and scale to `global` itself.
struct TransformCase {
    const char* what;
    float x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    Point local, global;
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, MapsLocalToGlobalThroughAScaledParentAndBack) {
    const TransformCase& c = GetParam();
    auto outer = Sprite::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = Quad::create(10, 10);
    inner->setPosition(c.x, c.y);
    inner->setPivot(c.pivotX, c.pivotY);
    inner->setScaleX(c.scaleX);
    inner->setScaleY(c.scaleY);
    inner->setRotation(c.rotation);
    outer->addChild(inner);
    // The object's own matrix goes no further than its parent. For "moved", (1, 2) becomes (6, 9)
    // here, and the outer sprite then takes it to (112, 68).
    const Point inOuter = inner->transformationMatrix().apply(c.local);
    expectNear(inOuter, c.global);
    const Point global = inner->localToGlobal(c.local);
    expectNear(global, {100 + 2 * c.global.x, 50 + 2 * c.global.y});
    expectNear(inner->globalToLocal(global), c.local);
}

// Each result is position + rotation of scale * (local - pivot). For the last row (5, 6) is (0, 1)
// from the pivot, (0, 2) when scaled, (0, -2) after half a turn, and (10, 8) from position (10,
// 10).
INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformTest,
    ::testing::Values(TransformCase{"moved", 5, 7, 0, 0, 1, 1, 0, {1, 2}, {6, 9}},
                      TransformCase{"pivot", 5, 5, 5, 5, 1, 1, 0, {5, 5}, {5, 5}},
                      // Mirroring about the pivot: the pivot stays, the rest flips.
                      TransformCase{"mirrored", 20, 0, 5, 0, -1, 1, 0, {5, 0}, {20, 0}},
                      TransformCase{"mirrored edge", 20, 0, 5, 0, -1, 1, 0, {10, 3}, {15, 3}},
                      // Clockwise on a y-down screen: +x turns to +y.
                      TransformCase{"rotated", 0, 0, 0, 0, 1, 1, PI / 2, {1, 0}, {0, 1}},
                      TransformCase{
                          "rotated about pivot", 10, 10, 5, 5, 2, 2, PI, {5, 6}, {10, 8}}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores.
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

TEST(DisplayTree, HitTestFindsTheTopmostChildThroughNestedMirroredAndRotatedContainers) {
    auto stage = Stage::create(960, 640);
    auto world = Sprite::create();
    world->setPosition(400, 300);
    world->setScaleX(-1);  // mirrored: local +x goes left on screen
    auto turned = Sprite::create();
    turned->setRotation(PI / 2);  // local +x goes down on screen
    auto below = Quad::create(50, 20);
    auto above = Quad::create(20, 20);
    turned->addChild(below);
    // Added last, so it is in front where the two overlap.
    turned->addChild(above);
    world->addChild(turned);
    stage->addChild(world);
    // Local (10, 10) of `turned`: rotated to (-10, 10), mirrored to (10, 10) -> stage (410, 310).
    EXPECT_EQ(stage->hitTest({410, 310}), above.get());
    // Local (40, 10): only `below` reaches; stage (410, 340).
    EXPECT_EQ(stage->hitTest({410, 340}), below.get());
    // Left of the origin on screen is outside both.
    EXPECT_EQ(stage->hitTest({390, 310}), stage.get());
    // The corners are turned and mirrored before the box is taken: local x and y from 0 to 20
    // become -20 to 0 across and 0 to 20 down, then 0 to 20 both ways, shifted by (400, 300).
    const Rect b = above->getBounds(stage.get());
    EXPECT_NEAR(b.x, 400, 1e-3f);
    EXPECT_NEAR(b.y, 300, 1e-3f);
    EXPECT_NEAR(b.width, 20, 1e-3f);
    EXPECT_NEAR(b.height, 20, 1e-3f);
}

TEST(DisplayTree, BoundsOfAContainerInAnotherObjectsSpace) {
    auto root = Sprite::create();
    auto a = Sprite::create();
    a->setPosition(10, 0);
    auto q1 = Quad::create(10, 10);
    auto q2 = Quad::create(10, 10);
    q2->setPosition(30, 20);
    a->addChild(q1);
    a->addChild(q2);
    auto b = Sprite::create();
    b->setPosition(0, 100);
    b->setScale(0.5f);
    root->addChild(a);
    root->addChild(b);
    // The box joins both quads: 0 to 40 across and 0 to 30 down, then 10 to the right for the
    // position of `a`.
    const Rect inRoot = a->getBounds(root.get());
    EXPECT_FLOAT_EQ(inRoot.x, 10);
    EXPECT_FLOAT_EQ(inRoot.width, 40);
    EXPECT_FLOAT_EQ(inRoot.height, 30);
    // The two are siblings, so the way leads up to the root and down through the inverse of `b`:
    // (10 - 0) / 0.5 = 20, (0 - 100) / 0.5 = -200 and 40 / 0.5 = 80.
    const Rect inB = a->getBounds(b.get());
    EXPECT_NEAR(inB.x, 20, 1e-3f);
    EXPECT_NEAR(inB.y, -200, 1e-3f);
    EXPECT_NEAR(inB.width, 80, 1e-3f);
    EXPECT_FLOAT_EQ(a->width(), 40);
}

TEST(DisplayTree, WidthAndHeightSettersScale) {
    auto parent = Sprite::create();
    auto q = Quad::create(40, 10);
    parent->addChild(q);
    // Setting a size changes the scale: 80 / 40 = 2, and 5 / 10 = 0.5 below.
    q->setWidth(80);
    q->setHeight(5);
    EXPECT_FLOAT_EQ(q->scaleX(), 2);
    EXPECT_FLOAT_EQ(q->scaleY(), 0.5f);
    q->setScaleX(-2);  // mirrored keeps its size
    EXPECT_FLOAT_EQ(q->width(), 80);
}

TEST(DisplayTree, ChildOrderOperations) {
    auto c = Sprite::create();
    std::vector<DisplayObjectPtr> q;
    for (int i = 0; i < 4; ++i) {
        q.push_back(Quad::create(1, 1));
        q.back()->setName(std::string(1, static_cast<char>('a' + i)));
        c->addChild(q.back());
    }
    auto names = [&] {
        std::string s;
        for (const auto& ch : c->children())
            s += ch->name();
        return s;
    };
    EXPECT_EQ(names(), "abcd");
    // The index is the place after the move, so 3 is the last of four.
    c->setChildIndex(q[0], 3);
    EXPECT_EQ(names(), "bcda");
    c->swapChildren(q[1], q[3]);
    EXPECT_EQ(names(), "dcba");
    c->addChildAt(q[0], 0);  // already a child: moved
    EXPECT_EQ(names(), "adcb");
    // Adding a child again brings it to the end instead of listing it twice.
    c->addChild(q[0]);
    EXPECT_EQ(names(), "dcba");
    EXPECT_EQ(c->getChildIndex(*q[2]), 1);
    EXPECT_EQ(c->getChildByName("b"), q[1]);
    c->removeChildAt(0);
    EXPECT_EQ(names(), "cba");
    EXPECT_EQ(q[3]->parent(), nullptr);
    // Three children are left, so 9 is past the end.
    EXPECT_THROW(c->addChildAt(q[3], 9), std::out_of_range);
    EXPECT_THROW(c->addChild(c), std::invalid_argument);
    auto inner = Sprite::create();
    c->addChild(inner);
    // A loop in the tree would have parents owning each other and walks up the tree that do not
    // end.
    EXPECT_THROW(inner->addChild(c), std::invalid_argument);
    EXPECT_TRUE(c->contains(inner.get()));
    EXPECT_FALSE(inner->contains(c.get()));
}

TEST(DisplayTree, RemovedChildLivesOnAndCanBeAddedAgain) {
    auto a = Sprite::create();
    auto b = Sprite::create();
    // Watches the quad without keeping it alive.
    std::weak_ptr<Quad> weak;
    {
        auto panel = Quad::create(5, 5);
        weak = panel;
        a->addChild(panel);
        panel->removeFromParent();
        EXPECT_EQ(a->numChildren(), 0u);
        b->addChild(panel);
        // A child has one parent at a time: adding it elsewhere takes it out of the old list
        // first.
        a->addChild(panel);  // moves from b to a
        EXPECT_EQ(b->numChildren(), 0u);
        EXPECT_EQ(panel->parent(), a);
    }
    // The local pointer is gone, so `a` alone holds the quad until its children are removed.
    EXPECT_FALSE(weak.expired());
    a->removeChildren();
    EXPECT_TRUE(weak.expired());
}

TEST(DisplayTree, SortChildrenIsStable) {
    auto c = Sprite::create();
    // Keys with ties: the names record the first order.
    const int keys[] = {3, 1, 2, 1, 3, 0, 2, 1};
    for (int i = 0; i < 8; ++i) {
        auto q = Quad::create(1, 1);
        q->setY(static_cast<float>(keys[i]));
        q->setName(std::to_string(i));
        c->addChild(q);
    }
    c->sortChildren([](const DisplayObject& a, const DisplayObject& b) { return a.y() < b.y(); });
    std::string order;
    for (const auto& ch : c->children())
        order += ch->name();
    // By key: 5 has 0; 1, 3 and 7 have 1; 2 and 6 have 2; 0 and 4 have 3. Ties keep the order in
    // which they were added.
    EXPECT_EQ(order, "51372604");
}

TEST(DisplayTree, SortChildrenOfAFarFromSortedRowStaysCorrectAndStable) {
    auto c = Sprite::create();
    const int n = 500;
    for (int i = 0; i < n; ++i) {
        auto q = Quad::create(1, 1);
        q->setY(static_cast<float>((n - i) % 7));  // reversed runs: far from sorted
        // Records the order of adding, since y repeats every 7 rows.
        q->setX(static_cast<float>(i));
        c->addChild(q);
    }
    c->sortChildren([](const DisplayObject& a, const DisplayObject& b) { return a.y() < b.y(); });
    for (int i = 1; i < n; ++i) {
        const auto& p = c->getChildAt(static_cast<std::size_t>(i - 1));
        const auto& q = c->getChildAt(static_cast<std::size_t>(i));
        // Where y is equal x must rise, which fails if ties are swapped.
        ASSERT_TRUE(p->y() < q->y() || (p->y() == q->y() && p->x() < q->x())) << i;
    }
}

TEST(DisplayTree, AddedAndStageEventsReachTheSubtree) {
    auto stage = Stage::create(960, 640);
    auto panel = Sprite::create();
    auto leaf = Quad::create(1, 1);
    panel->addChild(leaf);
    std::vector<std::string> seen;
    // The listeners come after the leaf joined the panel, so that first "added" is not in the log.
    for (auto type :
         {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
        leaf->addEventListener(type, [&seen](Event& e) { seen.push_back(e.type()); });
    stage->addChild(panel);
    panel->removeFromParent();
    stage->addChild(panel);
    // The leaf hears of the stage only: its own parent did not change, so there is no "added" or
    // "removed".
    EXPECT_EQ(seen, (std::vector<std::string>{"addedToStage", "removedFromStage", "addedToStage"}));
    seen.clear();
    auto other = Sprite::create();
    // The old parent is left completely before the new one is joined, and with no stage above
    // `other` no "addedToStage" follows.
    other->addChild(leaf);  // from panel on stage to a container off stage
    EXPECT_EQ(seen, (std::vector<std::string>{"removed", "removedFromStage", "added"}));
}

}  // namespace
}  // namespace scene
