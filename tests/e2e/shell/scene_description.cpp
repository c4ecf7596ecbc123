// The scene description a script asks for with `at F scene FILE.tsv`, and the draw scale a
// text field reports.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scene/FakeTextRenderer.h"
#include "scene/Image.h"
#include "scene/SceneDescription.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/Texture.h"

namespace {

std::vector<std::vector<std::string>> rowsOf(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        rows.push_back(std::move(fields));
    }
    return rows;
}

class SceneDescription : public ::testing::Test {
  protected:
    void SetUp() override { scene::TextField::setTextRenderer(&text_); }
    void TearDown() override { scene::TextField::setTextRenderer(nullptr); }

    scene::testing::FakeTextRenderer text_;
};

TEST_F(SceneDescription, ListsWhatIsVisibleInDrawingOrderInTheGivenSpace) {
    auto world = scene::Sprite::create();
    world->setScale(2);
    auto panel = scene::Sprite::create();
    panel->setName("panel");
    panel->setPosition(10, 0);
    panel->setTouchable(false);
    world->addChild(panel);
    auto picture =
        scene::Image::create(scene::Texture::fromBitmap(platform::Bitmap(10, 4), "coin"));
    picture->setPosition(5, 5);
    panel->addChild(picture);
    // Fake glyphs are size/2 wide: "ab\tc" at size 12 wants 24 units in a 20-wide box.
    auto label = scene::TextField::create(20, 12, u"ab\tc", "Verdana", 12);
    panel->addChild(label);
    auto hidden = scene::Sprite::create();
    hidden->setVisible(false);
    hidden->addChild(scene::Image::create(scene::Texture::fromBitmap(platform::Bitmap(1, 1), "x")));
    panel->addChild(hidden);
    auto clear = scene::Image::create(scene::Texture::fromBitmap(platform::Bitmap(1, 1), "y"));
    clear->setAlpha(0);
    panel->addChild(clear);

    std::ostringstream out;
    scene::describeScene(*world, world.get(), out);
    const auto rows = rowsOf(out.str());
    ASSERT_EQ(rows.size(), 5u) << out.str();
    EXPECT_EQ(rows[0][0], "order");
    ASSERT_EQ(rows[0].size(), 16u);
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), rows[0].size()) << out.str();
    // order depth path kind texture touchable x y width height (then ink, fit, text)
    EXPECT_EQ(rows[1][2], "Sprite");
    EXPECT_EQ(rows[2][2], "Sprite/Sprite#panel");
    EXPECT_EQ(rows[2][5], "0");
    const std::vector<std::string> image{
        "2", "2", "Sprite/Sprite#panel/Image", "Image", "coin", "0", "15", "5", "10", "4"};
    EXPECT_EQ(std::vector<std::string>(rows[3].begin(), rows[3].begin() + 10), image);
    EXPECT_EQ(rows[4][3], "TextField");
    EXPECT_EQ(rows[4][15], "ab\\tc");
    EXPECT_NEAR(std::stof(rows[4][14]), 20.0f / 24, 1e-5);
    EXPECT_FLOAT_EQ(std::stof(rows[4][12]), 20);  // the ink fills the box it was fitted to
}

TEST_F(SceneDescription, ATextFieldReportsTheScaleItDrewWith) {
    struct Case {
        std::u16string text;
        float boxWidth, drawScale;
    };
    const Case cases[] = {
        {u"abcd", 30, 1},             // 24 units fit
        {u"abcd", 12, 0.5f},          // drawn at half size
        {u"ab\nabcdefgh", 24, 0.5f},  // the widest line decides
        {u"", 5, 1},
    };
    for (const Case& c : cases) {
        auto field = scene::TextField::create(c.boxWidth, 40, c.text, "Verdana", 12);
        EXPECT_FLOAT_EQ(field->drawScale(), c.drawScale) << c.boxWidth;
    }
}

}  // namespace
