// The restore screen as the list answer fills it: slot texts, columns of three, the centred
// block, and what gets through as a save id.

#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "farm/network/SaveList.h"

namespace farm {
namespace {

class SaveRestoreScreenTest : public test::OnlineFixture {
  protected:
    void SetUp() override { startGame(); }
};

TEST_F(SaveRestoreScreenTest, TwoBackupsShowTheirAgesInHours) {
    // The clock is in milliseconds and the ids are in seconds. At 1718007200 the first backup is
    // 7200 seconds old, shown as 2, and the second 3600 seconds, shown as 1.
    services.clock.set(1718007200000);
    auto screen = SaveRestoreScreen::create();
    screen->update("1718000000;1718003600;");
    ASSERT_EQ(screen->slots().size(), 2u);
    EXPECT_EQ(screen->slots()[0]->text(), u"yÃQ S–Iw 2");
    EXPECT_EQ(screen->slots()[1]->text(), u"yÃQ S–Iw 1");
    EXPECT_EQ(screen->saveIds(), (std::vector<std::string>{"1718000000", "1718003600"}));
    EXPECT_EQ(screen->slots()[0]->textField().fontSize(), SaveRestoreScreen::SLOT_FONT_SIZE);
}

TEST_F(SaveRestoreScreenTest, SlotsStandInColumnsOfThreeAsACentredBlock) {
    std::string list;
    for (int i = 0; i < 7; ++i)
        list += std::to_string(1717000000 + i) + ";";
    auto screen = SaveRestoreScreen::create();
    screen->update(list);
    ASSERT_EQ(screen->slots().size(), 7u);
    // A column is filled downwards in steps of 100 before the next begins 200 to the right. Slot 4
    // is in column 4 / 3 = 1 and row 4 % 3 = 1, so it stands at (200, 100).
    const float expected[7][2] = {{0, 0},     {0, 100},   {0, 200}, {200, 0},
                                  {200, 100}, {200, 200}, {400, 0}};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(screen->slots()[i]->x(), expected[i][0]) << i;
        EXPECT_EQ(screen->slots()[i]->y(), expected[i][1]) << i;
    }
    // Slot positions count from the block's own corner, so the centring is measured on the block's
    // bounds in the screen's units.
    const scene::Rect block = screen->slotBlock()->getBounds(screen.get());
    EXPECT_NEAR(block.x + block.width / 2, 480, 0.5);
    EXPECT_NEAR(block.y + block.height / 2, FarmGame::maxY / 2, 0.5);
}

TEST_F(SaveRestoreScreenTest, ABackupStampedAfterTheClockShowsNoNegativeAge) {
    services.clock.set(1718000000000);
    auto screen = SaveRestoreScreen::create();
    // This backup lies 500 seconds ahead of the clock; its age is held at 0 instead of going
    // below.
    screen->update("1718000500;");
    ASSERT_EQ(screen->slots().size(), 1u);
    EXPECT_EQ(screen->slots()[0]->text(), u"yÃQ ¾ÃºIY 0");
}

TEST(SaveList, OnlyWholeSecondsOfAtMostTenDigitsGetThroughAndAtMostTwelve) {
    struct Case {
        const char* answer;
        std::vector<std::string> ids;
    };
    // A piece counts once a semicolon closes it, and just when it is made of plain digits, at most
    // ten, with no leading zero. Signs, fractions, exponents, letters, path parts and bytes
    // outside ASCII make the whole piece drop out; nothing is cut down to its leading digits, so
    // "12a" does not become 12. A bad piece does not spoil its neighbours: 17 is kept after the
    // markup.
    const Case cases[] = {
        {"1718000000;1718003600;", {"1718000000", "1718003600"}},
        {"1718000000;1718003600", {"1718000000"}},  // the piece after the last ";" is dropped
        {"0", {}},
        {"", {}},
        {";;", {}},
        {"1;9999999999;10000000000;", {"1", "9999999999"}},
        {"0;012;-5;+5;1.5;1e9;12a;1 OR 1=1;../1;%31;\xD9\xA1;", {}},
        {"<html>404</html>;17;", {"17"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveList::parse(c.answer), c.ids) << c.answer;

    // Puts junk in front of every id to show that the limit of twelve counts accepted ids, not
    // pieces: the twelfth id is the 24th piece.
    std::string hundred;
    std::vector<std::string> first12;
    for (int i = 0; i < 100; ++i) {
        hundred += "junk" + std::to_string(i) + ";" + std::to_string(1700000000 + i) + ";";
        if (i < 12)
            first12.push_back(std::to_string(1700000000 + i));
    }
    EXPECT_EQ(SaveList::parse(hundred), first12);
}

}  // namespace
}  // namespace farm
