// The layout checks over small hand-made scene descriptions.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "LayoutRules.h"
#include "SceneTable.h"

namespace {

using shapes::Box;

// Sixteen tab-separated names, in the same order in which table() writes the values; the two have
// to change together.
const std::string HEADER =
    "order\tdepth\tpath\tkind\ttexture\ttouchable\tx\ty\twidth\theight\tink_x\tink_y\tink_w\t"
    "ink_h\tfit\ttext\n";

// The tests fill this by position, so moving a field would shift the values in the rows below.
struct Row {
    std::string path, kind, texture;
    Box bounds;
    Box ink{};  // the bounds when empty
    float fit = 1;
    std::string text;
};

// Numbers the rows from 0 as listed, so a later row in a test counts as drawn over an earlier one.
// Depth and touchable are 1 for every row.
std::string table(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << HEADER;
    int order = 0;
    for (const Row& r : rows) {
        // Pictures have no ink of their own in these tests, so their bounds fill those columns.
        const Box ink = r.ink.empty() ? r.bounds : r.ink;
        out << order++ << "\t1\t" << r.path << '\t' << r.kind << '\t' << r.texture << "\t1\t"
            << r.bounds.x << '\t' << r.bounds.y << '\t' << r.bounds.w << '\t' << r.bounds.h << '\t'
            << ink.x << '\t' << ink.y << '\t' << ink.w << '\t' << ink.h << '\t' << r.fit << '\t'
            << r.text << '\n';
    }
    return out.str();
}

// Goes through the text form and readSceneTable instead of building rows directly, so the reader
// is exercised as well. The screen is 960 x 540.
std::vector<std::string> check(const std::vector<Row>& rows) {
    std::istringstream in(table(rows));
    const auto scene = shapes::readSceneTable(in, "t.tsv");
    return shapes::checkLayout(scene, {0, 0, 960, 540});
}

// Spans x 764-820 and y 30-70. The label's letters below lie at x 770-776 and y 64.4-83.6, so the
// two share 6 x 5.6, more than TOUCH both ways.
const Row ARROW{"G/HUD/TutorialArrow/Image", "Image", "hud_arrow_txt", {764, 30, 56, 40}};
const Row XP_LABEL{"G/HUD/Sidebar/TextField", "TextField", "", {754, 60, 40, 30},
                   {770, 58, 6, 32},          1,           "1"};

// The arrow is listed second and so is named as the one that covers. The label's path has no
// CartsCarousel step, which keeps the pair out of the known overlaps.
TEST(LayoutRules, FindsElementsThatCoverEachOtherAndNamesBoth) {
    const auto findings = check({XP_LABEL, ARROW});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0],
              "G/HUD/TutorialArrow/Image (hud_arrow_txt) [764,30 56x40] covers "
              "G/HUD/Sidebar/TextField text \"1\" [770,64.4 6x19.2]");
}

// Each case gets past the checks by a different rule, so a failure points to the rule that broke.
TEST(LayoutRules, LeavesAloneWhatIsMeantToOverlapOrHidden) {
    // 720 high, so that it reaches past the screen's bottom and does not set off the full-height
    // rule itself.
    const Row backdrop{"G/Dialog/Image", "Image", "hud_dialog_fullscreen_txt", {0, 0, 960, 720}};
    const Row coin{"G/HUD/AmountNotification/Image", "Image", "hud_coin_txt", {100, 100, 32, 32}};
    // The letters' box runs from y 121 to 139, past the coin's bottom at 132. It is therefore no
    // caption, and only the table entry for the coin lets it through.
    const Row digits{"G/HUD/AmountNotification/TextField",
                     "TextField",
                     "",
                     {16, 115, 200, 30},
                     {100, 115, 30, 30},
                     1,
                     "+5"};
    // Lies right under the arrow, but its path goes through Ground, so it is dropped before pairs
    // are formed.
    const Row house{
        "G/Ground/Sprite/Image", "Image", "building_worker_house_txt", {740, 20, 200, 200}};
    const Row button{"G/Dialog/Button", "Button", "hud_btn_yes_txt", {585, 300, 85, 70}};
    // Its path runs through the Button, so the button stands for both.
    const Row buttonPart{"G/Dialog/Button/Image", "Image", "tick", {600, 310, 40, 40}};
    // Starts at y 560 on a 540-high screen, so clipping leaves nothing of it, nor of the text over
    // it.
    const Row outside{"G/HUD/Image", "Image", "hud_build_btn_txt", {840, 560, 120, 120}};
    const Row outsideToo{"G/HUD/TextField",   "TextField", "", {840, 580, 120, 30},
                         {840, 580, 120, 30}, 1,           "x"};
    const Row empty{"G/HUD/TextField", "TextField", "", {754, 30, 100, 60}};
    const Row rainbowButton{
        "G/HUD/Info/Image", "Image", "hud_sidebar_rainbow_btn_txt", {871, 335, 66, 60}};
    // The letters take y 359.2-380.8, wholly within the button's 335-395, and the button's texture
    // contains "_btn", so this is a caption.
    const Row digit{"G/HUD/Info/TextField", "TextField", "", {871, 352, 66, 60},
                    {900, 352, 8, 36},      1,           "1"};
    // Two rows 23 apart whose line heights (32) reach into each other but not their letters.
    const Row row1{"G/HUD/Infobox/TextField", "TextField", "",    {121, 49, 80, 40},
                   {160, 46, 41, 32},         1,           "Sara"};
    // The two inks share 9 units, y 69-78. Trimmed by 6.4, the first line's letters end at 71.6
    // and the second's begin at 75.4, so nothing is shared.
    const Row row2{"G/HUD/Infobox/TextField", "TextField", "",     {121, 72, 80, 40},
                   {160, 69, 41, 32},         1,           "Level"};
    // `what` is printed on failure to tell the cases apart.
    struct Case {
        const char* what;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"a digit on its button", {rainbowButton, digit}},
        {"the room above and below two lines' letters", {row1, row2}},
        {"a backdrop drawn between them", {XP_LABEL, backdrop, ARROW}},
        {"digits on the coin", {coin, digits}},
        {"the world behind the interface", {house, ARROW}},
        {"the inside of a button", {button, buttonPart}},
        {"both below the screen's bottom", {outside, outsideToo}},
        {"a text field with no text", {empty, ARROW}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.rows), std::vector<std::string>{}) << c.what;
}

// Checks both halves: checkLayout must stay silent about the pair, and knownOverlaps must report
// it.
TEST(LayoutRules, AnOverlapTheNumbersForceIsKnownNotAFault) {
    // The crop-sidebar arrow at the far end of its bob, over the first crop's XP figure.
    const Row xp{"G/HUD/SelectCropSidebar/CartsCarousel/TextField",
                 "TextField",
                 "",
                 {755, 60, 40, 30},
                 {770, 58, 10, 32},
                 1,
                 "1"};
    // Covers x 752-796 and y 50-90, and so all of the figure's letters at x 770-780. The
    // CartsCarousel step in the figure's path is what makes the pair match the KNOWN entry.
    const Row arrow{"G/HUD/TutorialArrow/Image", "Image", "hud_arrow_txt", {752, 50, 44, 40}};
    EXPECT_TRUE(check({xp, arrow}).empty());
    std::istringstream in(table({xp, arrow}));
    const auto known = shapes::knownOverlaps(shapes::readSceneTable(in, "t"), {0, 0, 960, 540});
    ASSERT_EQ(known.size(), 1u);
    // The end of the entry's reason is looked for, to show that the whole of it reaches the
    // output.
    EXPECT_NE(known[0].find("or the label column left of x 728"), std::string::npos) << known[0];
}

// A single row leaves nothing to overlap, so only the fit rule can speak. Both sides of the limit
// are tried: 0.79 is a fault and 0.8 is not.
TEST(LayoutRules, FindsTextSqueezedBelowFourFifths) {
    Row squeezed = XP_LABEL;
    squeezed.fit = 0.79f;
    const auto findings = check({squeezed});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find("is drawn at 0.79 of its size to fit"), std::string::npos);
    squeezed.fit = 0.8f;
    EXPECT_TRUE(check({squeezed}).empty());
}

// 520 is short of 540 by more than TOUCH. The same picture made 720 high must pass, as only ending
// too early is a fault.
TEST(LayoutRules, FindsABackdropThatEndsAboveTheScreensBottom) {
    const Row sidebar{"G/HUD/Sidebar/Image", "Image", "hud_sidebar_back_txt", {650, 0, 310, 520}};
    const auto findings = check({sidebar});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0],
              "G/HUD/Sidebar/Image (hud_sidebar_back_txt) ends at y 520, above the "
              "screen's bottom at 540");
    EXPECT_TRUE(check({{sidebar.path, "Image", sidebar.texture, {650, 0, 310, 720}}}).empty());
}

// 800 + 320 = 1120 lies past the right side at 960. This row counts as a control by its kind,
// since "btn_play_txt" does not contain "_btn"; the build button further down counts by its
// texture.
TEST(LayoutRules, FindsAButtonCutOffByTheScreensSide) {
    const Row play{"G/MainMenu/Button", "Button", "btn_play_txt", {800, 200, 320, 160}};
    const auto findings = check({play});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0],
              "G/MainMenu/Button (btn_play_txt) at x 800 to 1120 is cut off by the screen's side");
    // The build button hangs below the bottom on purpose; only the sides count.
    EXPECT_TRUE(
        check({{"G/HUD/Image", "Image", "hud_build_btn_txt", {840, 430, 120, 120}}}).empty());
}

TEST(SceneTable, RefusesWhatIsNotADescription) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Lines are counted from 1 with the header as the first, so a bad first row is reported at 2.
    // The last two cases differ in their final tab: with it the empty text is a sixteenth column,
    // without it there are only fifteen.
    const Case cases[] = {
        {"", "t.tsv: empty"},
        {"a\tb\n", "t.tsv:1: expected 16 tab-separated columns, found 2"},
        {HEADER + "x\t1\tp\tImage\t\t1\t0\t0\t1\t1\t0\t0\t1\t1\t1\t\n",
         "t.tsv:2: order is not a number"},
        {HEADER + "1\t1\tp\tImage\t\t1\t0\t0\t1\t1\t0\t0\t1\t1\t1\n",
         "t.tsv:2: expected 16 tab-separated columns, found 15"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        try {
            shapes::readSceneTable(in, "t.tsv");
            // Reached only when the reader accepted the text, which is itself the failure.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 compares only the start, so the message may go on after the
            // expected words.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
