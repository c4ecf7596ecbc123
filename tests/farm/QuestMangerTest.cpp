/*
 * Takes the quest manager from its XML file through queues, counts and rewards to its save
 * section. A test loads quests, lets onlevelUp fill the queues, then sends harvests, finished
 * buildings and taps, and compares the queues with the conversations, bubbles and HQ button calls
 * the fixture recorded. Quests must be loaded before the first level up, since the queues take
 * their quests from the loaded list. That list, the queues and the HQ quest are static, so a test
 * that runs several cases clears them between the cases. The random quest tests script the draws,
 * and the HQ tests move the clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "QuestTestFixture.h"
#include "farm/GameError.h"
#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/WorldCallbacks.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/FullscreenDialog.h"

namespace farm {
namespace {

using test::errand;
using test::line;
using test::QuestXml;
using Q = QuestManger;
using G = GameStateHolder;

// The number that the name "Jafar" in the file turns into; it also indexes CharQuestQueue and the
// recorded bubbles.
constexpr std::uint32_t JAFAR = 3;
// In milliseconds, the unit of the clock and of the deadlines.
constexpr double HOUR = 3600000;
// A building no errand asks for.
constexpr std::int32_t FOUNTAIN = 111;

std::u16string u(const std::string& ascii) {
    return TextCodec::ascii(ascii);
}

// Gives "" when the file loads without an error, so a test that expects a message also fails on a
// file that was wrongly accepted. Other exception types pass through and fail the test.
std::string thrown(const std::string& xml) {
    try {
        Q::loadFromXml(xml);
    } catch (const GameError& e) {
        return e.what();
    }
    return "";
}

// --- The file -------------------------------------------------------------------------------

using QuestFileTest = test::QuestFlowTest;

TEST_F(QuestFileTest, ElementsAreReadAsTheFileFormatSays) {
    // Phases before the header, an element of another name among the phases, blanks around
    // every text, digits followed by letters.
    const std::string xml =
        "<questData><quest><phases>" + line(" Jafar ", "  onenewlinetwo  ") +
        "<note>skipped</note>" + errand(52, 2, "Build") + line("Lale", "bye") +
        "</phases><character>Jafar</character><dialogCue> anewline b </dialogCue>"
        "<xp>12abc</xp><index> 2 </index><level>7</level></quest>"
        "<quest><level>1</level><index>1</index><character>Sohrab</character><xp>1</xp>"
        "<dialogCue>c</dialogCue><phases>" +
        errand(0, 1) + "</phases></quest></questData>";
    Q::loadFromXml(xml);
    ASSERT_EQ(Q::getQuests().size(), 2u);
    const Quest& q = Q::getQuests()[0];
    // Ids are not in the file: they are the quests' positions in it, counted from 0.
    EXPECT_EQ(q.id, 0);
    EXPECT_EQ(Q::getQuests()[1].id, 1);
    EXPECT_EQ(q.charater, JAFAR);
    EXPECT_EQ(q.level, 7u);
    EXPECT_EQ(q.index, 2u);
    // Reading stops at the first character that is no digit, so "12abc" gives 12.
    EXPECT_EQ(q.xp, 12);
    EXPECT_EQ(q.deadline, 0);
    // Blanks are cut at both ends of the text before the word "newline" turns into a line break,
    // so the blank behind the break stays.
    EXPECT_EQ(q.dialogCue, u"a\n b");
    // The note element is passed over without leaving an empty phase: four elements give three
    // phases.
    ASSERT_EQ(q.phases.size(), 3u);
    const auto& first = std::get<DialogPhase>(q.phases[0]);
    EXPECT_EQ(first.character, JAFAR);
    EXPECT_EQ(first.text, u"one\ntwo");
    EXPECT_TRUE(first.background);
    EXPECT_FALSE(first.finished);
    const auto& e = std::get<ErrandPhase>(q.phases[1]);
    EXPECT_TRUE(e.errandType);
    EXPECT_EQ(e.target, 52u);
    EXPECT_EQ(e.count, 2u);
    EXPECT_EQ(std::get<DialogPhase>(q.phases[2]).character, 5u);
    // The quest is found in the loaded list itself, not as a copy, and the giver is part of the
    // key: the same level and index under Sohrab finds nothing.
    EXPECT_EQ(Q::getQuest(7, 2, JAFAR), &q);
    EXPECT_EQ(Q::getQuest(7, 2, Q::SOHRAB), nullptr);
}

TEST_F(QuestFileTest, AFaultyFileStopsWithTheRulesMessage) {
    EXPECT_EQ(thrown(test::questFile({{3, 2, "Jafar", 5, "c", errand(5, 0)}})),
              "Errand count is zero: level 3,index 2,Jafar");
    // An unknown name is refused both as the giver of a quest and, in the next check, as the
    // speaker of a line.
    EXPECT_EQ(thrown(test::questFile({{1, 1, "Laleh", 5, "c", errand(5, 1)}})),
              "Invalid character name");
    EXPECT_EQ(thrown(test::questFile({{1, 1, "Sohrab", 5, "c", line("Laleh", "x")}})),
              "Invalid character name");
}

TEST_F(QuestFileTest, TheShippedFileStartsWithTheTutorialsQuests) {
    // The file has to be in place first, since initialize loads the quests from it.
    addQuestFile();
    Q::initialize();
    const auto& quests = Q::getQuests();
    ASSERT_GE(quests.size(), 60u);
    struct Fixed {
        std::uint32_t level, index, target;
        // Lines spoken before the first errand and lines kept for the quest's completion. Quest 0
        // has five and one, around an errand with target 52.
        std::size_t before, after;
    };
    const Fixed fixed[] = {{1, 1, 52, 5, 1}, {1, 2, 0, 3, 2}, {2, 1, 69, 2, 1}};
    for (std::size_t id = 0; id < 3; ++id) {
        const Quest& q = quests[id];
        EXPECT_EQ(q.level, fixed[id].level) << id;
        EXPECT_EQ(q.index, fixed[id].index) << id;
        EXPECT_EQ(q.charater, Q::SOHRAB) << id;
        EXPECT_EQ(q.xp, 100) << id;
        EXPECT_EQ(q.openingLines().size(), fixed[id].before) << id;
        EXPECT_EQ(q.closingLines().size(), fixed[id].after) << id;
        ASSERT_EQ(q.errands().size(), 1u) << id;
        EXPECT_EQ(q.errands()[0]->target, fixed[id].target) << id;
        EXPECT_EQ(q.errands()[0]->count, 1u) << id;
    }
    EXPECT_NE(Q::getQuest(2, 2, Q::SOHRAB), nullptr);
    EXPECT_NE(Q::getQuest(14, 3, Q::SOHRAB), nullptr);
    // Offering a level's quests stops at the first missing index, so a level without index 1 would
    // leave Sohrab with nothing new.
    for (std::uint32_t level = 1; level <= 20; ++level)
        EXPECT_NE(Q::getQuest(level, 1, Q::SOHRAB), nullptr) << level;
}

TEST_F(QuestFileTest, ANewGameOpensSohrabsFirstQuestAtOnce) {
    addQuestFile();
    Q::initialize();
    // The recorders go in before the level up; otherwise the first conversation would pass them
    // by.
    record();
    // A conversation can start while the player places a building; the state must then return to
    // normal, as checked below.
    G::currentGameState = GameState::PlacingBuilding;
    Q::onlevelUp(1);
    ASSERT_EQ(Q::LevelQuestQueue.size(), 2u);
    EXPECT_TRUE(Q::LevelQuestQueue[0].dialogSeen);
    EXPECT_FALSE(Q::LevelQuestQueue[1].dialogSeen);
    // Five opening lines and the cue, which comes last and is the one without a background.
    ASSERT_EQ(dialogs.size(), 6u);
    EXPECT_EQ(dialogs.back().text, Q::LevelQuestQueue[0].dialogCue);
    EXPECT_FALSE(dialogs.back().background);
    EXPECT_TRUE(dialogs.front().background);
    // The screen is given the seconds left, and 0 for a quest without a deadline.
    EXPECT_EQ(shown, std::vector<double>{0});
    EXPECT_EQ(G::currentGameState, GameState::GameScreenNormal);
    EXPECT_TRUE(bubbles.at(Q::SOHRAB));

    // The world's finished garden reaches the quests through its hook, the save through its.
    WorldCallbacks::call(WorldCallbacks::buildingBuilt, std::int32_t{1});
    ASSERT_EQ(Q::LevelQuestQueue.size(), 1u);
    // The garden was the head's one errand, so the quest left the queue and the next one moved up.
    EXPECT_EQ(Q::LevelQuestQueue[0].id, 1);
    EXPECT_EQ(G::currentXP(), 100u);
    EXPECT_EQ(SaveData::hooks.questsSaveString(), Q::getSaveString());
}

TEST_F(QuestFileTest, WithoutAHudTheConversationStillReachesTheDialogueScreensList) {
    addQuestFile();
    Q::initialize();
    // record was not called here, so the conversation goes to the dialogue screen's own list.
    Q::onlevelUp(1);
    ASSERT_EQ(FullscreenDialog::dialogs.size(), 6u);
    EXPECT_EQ(FullscreenDialog::dialogs.back().text, Q::LevelQuestQueue[0].dialogCue);
    Q::buildingBuilt(1);
    EXPECT_EQ(FullscreenDialog::questXp, 100);
    // Quest 0 has one closing line, at position 0; position 1 repeats its cue, now marked as
    // finished.
    EXPECT_TRUE(FullscreenDialog::dialogs[1].finished);
}

// --- The flow -------------------------------------------------------------------------------

class QuestFlow : public test::QuestFlowTest {
  protected:
    // The listener makes XP that crosses a level queue that level's quests by itself. The starting
    // level still needs a call of onlevelUp. Loading sets the listener again, so a test that wants
    // it off must clear it afterwards.
    void load(const std::vector<QuestXml>& quests) {
        Q::loadFromXml(test::questFile(quests));
        G::listeners.levelUpQuests = [](std::uint32_t level) { Q::onlevelUp(level); };
    }
    // The count is what is still to do: it runs down to 0. An errand position past the end throws
    // and fails the test.
    std::uint32_t countOf(const Quest& q, std::size_t errand = 0) const {
        return q.errands().at(errand)->count;
    }
};

TEST_F(QuestFlow, AnUnseenHeadCountsNothingUntilItsGiverIsTapped) {
    load({{1, 1, "Sohrab", 5, "s", errand(52, 1, "Build")},
          {1, 1, "Jafar", 5, "j", line("Jafar", "hello") + errand(5, 2) + line("Jafar", "bye")}});
    Q::onlevelUp(1);
    ASSERT_EQ(Q::CharQuestQueue[JAFAR].size(), 1u);
    EXPECT_TRUE(bubbles.at(JAFAR));
    // The crop matches Jafar's errand, but his lines were not read yet, so the count stays at 2.
    Q::cropHarvested(CropsData::CALENDULA);
    EXPECT_EQ(countOf(Q::CharQuestQueue[JAFAR][0]), 2u);

    Q::onCharacterClick(JAFAR);
    using Line = std::pair<std::uint32_t, std::u16string>;
    // The first tap plays the opening lines and then the cue, and marks the quest as seen. The
    // closing line "bye" is held back until the completion.
    EXPECT_EQ(spoken(), (std::vector<Line>{{JAFAR, u"hello"}, {JAFAR, u"j"}}));
    Q::cropHarvested(CropsData::CALENDULA);
    EXPECT_EQ(countOf(Q::CharQuestQueue[JAFAR][0]), 1u);

    // Seen: a tap only reminds.
    Q::onCharacterClick(JAFAR);
    // A new conversation replaces the one before, so the list holds the cue alone.
    EXPECT_EQ(spoken(), (std::vector<Line>{{JAFAR, u"j"}}));
    // A giver without a quest starts no conversation, so the last one still stands.
    Q::onCharacterClick(Q::GHOLAM);
    EXPECT_EQ(spoken(), (std::vector<Line>{{JAFAR, u"j"}}));
}

TEST_F(QuestFlow, OnlyTheFirstOpenMatchingErrandCounts) {
    load({{1, 1, "Sohrab", 5, "s", errand(5, 1) + errand(52, 1, "Build") + errand(5, 2)}});
    Q::onlevelUp(1);
    // The reference stays good because no event below completes the quest; a completion would take
    // it out of the queue.
    const Quest& head = Q::LevelQuestQueue.front();
    // One harvest lowers one errand: the first goes from 1 to 0 and the third, with the same
    // target, stays at 2. The next harvest passes over the finished first errand and takes the
    // third to 1.
    Q::cropHarvested(CropsData::CALENDULA);
    EXPECT_EQ(countOf(head, 0), 0u);
    EXPECT_EQ(countOf(head, 2), 2u);
    Q::cropHarvested(CropsData::CALENDULA);
    EXPECT_EQ(countOf(head, 0), 0u);
    EXPECT_EQ(countOf(head, 2), 1u);
    // A building whose target stands in no errand changes nothing.
    Q::buildingBuilt(FOUNTAIN);
    EXPECT_EQ(countOf(head, 1), 1u);
}

TEST_F(QuestFlow, ACompletionPlaysItsClosingThenOpensTheNextQuest) {
    load({{1, 1, "Sohrab", 30, "first",
           line("Sohrab", "a") + errand(52, 1, "Build") + line("Bahador", "b") + errand(0, 1) +
               line("Sohrab", "c")},
          {1, 2, "Sohrab", 20, "second", line("Bahador", "d") + errand(0, 1)}});
    Q::onlevelUp(1);
    // Errands need not be done in order: the harvest finishes the second while the garden is still
    // open, and the garden then completes the quest.
    Q::cropHarvested(CropsData::FRANKENIA);
    Q::buildingBuilt(1);  // the garden
    using Line = std::pair<std::uint32_t, std::u16string>;
    // Lines behind the first errand count as closing lines even when another errand follows, so
    // "b" waits for the end. The finished cue and the next quest's opening follow in the same
    // conversation.
    EXPECT_EQ(spoken(), (std::vector<Line>{{1, u"b"},
                                           {Q::SOHRAB, u"c"},
                                           {Q::SOHRAB, u"first"},
                                           {1, u"d"},
                                           {Q::SOHRAB, u"second"}}));
    // Position 2 repeats the cue "first" as finished, while position 4 is the cue of the quest
    // that has just opened.
    EXPECT_TRUE(dialogs[2].finished);
    EXPECT_FALSE(dialogs[2].background);
    EXPECT_FALSE(dialogs[4].finished);
    EXPECT_EQ(questXp, 30);
    EXPECT_EQ(G::currentXP(), 30u);
    ASSERT_EQ(Q::LevelQuestQueue.size(), 1u);
    EXPECT_TRUE(Q::LevelQuestQueue[0].dialogSeen);
}

TEST_F(QuestFlow, ALevelUpQueuesTheNextLevelBehindTheCurrentHead) {
    load({{1, 1, "Sohrab", 250, "one", errand(0, 1)},
          {2, 1, "Sohrab", 5, "two", errand(52, 1, "Build")},
          {2, 2, "Sohrab", 5, "three", errand(52, 1, "Build")},
          {2, 4, "Sohrab", 5, "after a gap: never offered", errand(52, 1, "Build")},
          {2, 1, "Lale", 5, "lale", errand(1, 1)}});
    // The head pays 250 XP, which reaches level 2, so the level up happens in the middle of its
    // completion.
    Q::onlevelUp(1);
    Q::cropHarvested(CropsData::FRANKENIA);
    EXPECT_EQ(G::currentLevel(), 2u);
    // Indices 1 and 2 are queued; index 4 is left out because there is no index 3. The finished
    // quest is gone from the front.
    ASSERT_EQ(Q::LevelQuestQueue.size(), 2u);
    EXPECT_EQ(Q::LevelQuestQueue[0].dialogCue, u"two");
    EXPECT_TRUE(Q::LevelQuestQueue[0].dialogSeen);
    // Lale's quest goes into her own queue and opens no conversation; her bubble tells the player
    // to tap her.
    EXPECT_EQ(Q::CharQuestQueue[5].size(), 1u);
    EXPECT_TRUE(bubbles.at(5));
}

TEST_F(QuestFlow, StoryQuestsOfANewLevelWaitBehindARandomQuest) {
    load({{1, 1, "Sohrab", 5, "one", errand(0, 1)}, {2, 1, "Sohrab", 5, "two", errand(1, 1)}});
    Q::onlevelUp(1);
    // The 5 XP do not reach level 2, so the level queue runs empty and a random quest fills it.
    Q::cropHarvested(CropsData::FRANKENIA);
    ASSERT_EQ(Q::LevelQuestQueue.size(), 1u);
    EXPECT_TRUE(Q::LevelQuestQueue[0].isRandomQuest);
    EXPECT_FALSE(Q::LevelQuestQueue[0].dialogSeen);
    // The story quest goes behind the random quest, which keeps its place although it was not read
    // yet.
    Q::onlevelUp(2);
    ASSERT_EQ(Q::LevelQuestQueue.size(), 2u);
    EXPECT_TRUE(Q::LevelQuestQueue[0].isRandomQuest);
    EXPECT_EQ(Q::LevelQuestQueue[1].dialogCue, u"two");
}

TEST_F(QuestFlow, OneEventCanCompleteSohrabsAndJafarsQuestsAndPaysBoth) {
    load({{1, 1, "Sohrab", 30, "s", errand(5, 1) + line("Sohrab", "done")},
          {1, 1, "Jafar", 40, "j", errand(5, 1) + line("Jafar", "thanks")}});
    Q::onlevelUp(1);
    // Jafar's quest needs the tap before it counts; Sohrab's was opened by the level up.
    Q::onCharacterClick(JAFAR);
    Q::cropHarvested(CropsData::CALENDULA);
    // 30 XP from Sohrab and 40 from Jafar: the harvest is offered to both heads and not used up by
    // the first.
    EXPECT_EQ(G::currentXP(), 70u);
    EXPECT_TRUE(Q::CharQuestQueue[JAFAR].empty());
    EXPECT_FALSE(bubbles.at(JAFAR));
    // Jafar's completion came last and replaced Sohrab's conversation.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].text, u"thanks");
    EXPECT_EQ(questXp, 40);
}

TEST_F(QuestFlow, OneOfAKindBuildingsOnTheGroundCountOnceEach) {
    load({{1, 1, "Sohrab", 5, "s", errand(54, 2, "Build") + errand(52, 1, "Build")}});
    Q::onlevelUp(1);
    // Three of each building stand on the farm, so the results below come from the kind of
    // building and not from how many there are.
    BuildingsData::buildingCount = [](std::int32_t id) { return id == 5 || id == 1 ? 3 : 0; };
    Q::applyNonDuplicableBuildings();
    // The main house (5) is one of a kind; the garden (1) is not.
    EXPECT_EQ(countOf(Q::LevelQuestQueue.front(), 0), 1u);
    EXPECT_EQ(countOf(Q::LevelQuestQueue.front(), 1), 1u);
}

// --- Random quests ----------------------------------------------------------------------------

TEST_F(QuestFlow, RandomQuestsDrawCountTemplateAndCrop) {
    // The expected values fit a count of 1 + floor(draw * 2 * level), a template of floor(draw *
    // 5) and a crop of floor(draw * crops offered). At level 10, 0.96 gives 1 + 19 = 20, 0.0 gives
    // template 0 with id -1, and 0.92 of six crops gives position 5, hyacinth.
    struct Case {
        int level;
        std::vector<double> draws;  // count, template, crop
        std::int32_t id;
        std::uint32_t crop, count;
        double xp;
        std::u16string countText;
    };
    const Case cases[] = {
        {1, {0.6, 0.3, 0.9}, -2, CropsData::FRANKENIA, 2, 100, u" IU 2"},
        {1, {0.1, 0.99, 0.0}, -5, CropsData::FRANKENIA, 1, 100, u"1"},
        // Level 10 offers Frankenia, Papital, Calendula, Lilium, red rose and hyacinth.
        {10, {0.96, 0.0, 0.92}, -1, CropsData::HYACINTH, 20, 1000, u" IU 20"},
        {10, {0.0, 0.5, 0.55}, -3, CropsData::LILIUM, 1, 100, u"1"},
    };
    for (const auto& c : cases) {
        test::loadLevel(c.level, 0);
        load({{c.level, 1, "Sohrab", 1, "s", errand(52, 1, "Build")}});
        // The reward could reach the next level and queue more quests, which would break the size
        // checked below. This has to follow load, which sets the listener.
        G::listeners.levelUpQuests = nullptr;
        // The random quest of the case before still heads the queue and would keep the level's own
        // quest from being opened.
        Q::LevelQuestQueue.clear();
        Q::onlevelUp(static_cast<std::uint32_t>(c.level));
        // Filled just before the completion that uses them, in the order in which they are drawn.
        random.values.assign(c.draws.begin(), c.draws.end());
        // Finishes the level's single quest, and the empty queue then asks for a random one.
        Q::buildingBuilt(1);
        ASSERT_EQ(Q::LevelQuestQueue.size(), 1u) << c.level;
        const Quest& r = Q::LevelQuestQueue.front();
        EXPECT_TRUE(r.isRandomQuest);
        EXPECT_FALSE(r.dialogSeen);
        EXPECT_EQ(r.charater, Q::SOHRAB);
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.xp, c.xp) << c.level << " " << c.count;
        ASSERT_EQ(r.errands().size(), 1u);
        // The errand holds the crop's quest id, not its crop number.
        EXPECT_EQ(r.errands()[0]->target,
                  static_cast<std::uint32_t>(CropsData::getQuestId(static_cast<int>(c.crop))));
        EXPECT_EQ(r.errands()[0]->count, c.count);
        // The id names the template: -3 stands for position 2. The crop's name goes into place 0
        // and the count text into place 1; counts above 1 have a prefix.
        const auto expectedCue = StringsData::fill(
            StringsData::fill(Q::randomQuestDialogTemplate[static_cast<std::size_t>(-c.id - 1)], 0,
                              CropsData::getCropName(static_cast<int>(c.crop))),
            1, c.countText);
        EXPECT_EQ(r.dialogCue, expectedCue);
    }
}

TEST_F(QuestFlow, ARandomQuestStaysSilentUntilSohrabIsTapped) {
    load({{1, 1, "Sohrab", 5, "s", errand(52, 1, "Build")}});
    Q::onlevelUp(1);
    random.values = {0.9, 0.0, 0.0};  // two Frankenia
    Q::buildingBuilt(1);
    const Quest& r = Q::LevelQuestQueue.front();
    ASSERT_TRUE(r.isRandomQuest);
    const auto before = countOf(r);
    ASSERT_EQ(before, 2u);
    Q::cropHarvested(CropsData::FRANKENIA);
    // A new random quest is not opened by itself, so this harvest is lost to it, unlike one for a
    // story quest that moves to the front.
    EXPECT_EQ(countOf(r), before);
    Q::onCharacterClick(Q::SOHRAB);
    // A random quest has no opening lines: the tap shows its cue alone and marks it as seen.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, r.dialogCue);
    EXPECT_FALSE(dialogs[0].background);
    EXPECT_TRUE(r.dialogSeen);
    Q::cropHarvested(CropsData::FRANKENIA);
    EXPECT_EQ(countOf(r), before - 1);
}

// --- The HQ quest -----------------------------------------------------------------------------

class HqQuest : public QuestFlow {
  protected:
    void SetUp() override {
        test::loadLevel(14, 0);
        load({{14, 1, "Sohrab", 5, "a", errand(52, 1, "Build")},
              {14, 2, "Sohrab", 5, "b", errand(52, 1, "Build")},
              {14, 3, "Sohrab", 5, "c", errand(52, 1, "Build")}});
        Q::onlevelUp(14);
        // Each garden finishes the quest at the front, so the third one completes index 3 and
        // makes the HQ order.
        for (int i = 0; i < 3; ++i)
            Q::buildingBuilt(1);
        // The clock did not move during the setup, so this is the exact time at which the order
        // was made.
        created = services.clock.nowMs();
    }
    double created = 0;
};

TEST_F(HqQuest, CompletingLevel14Index3MakesAThreeCropOrder) {
    ASSERT_TRUE(Q::CurrentHqQuest);
    const Quest& hq = *Q::CurrentHqQuest;
    EXPECT_EQ(hq.id, 1000);
    // The order runs for 126 hours, which is five days and a quarter.
    EXPECT_EQ(hq.deadline, created + 126 * HOUR);
    EXPECT_FALSE(hq.dialogSeen);
    EXPECT_EQ(hqButton, std::vector<std::string>{"show"});
    const std::set<std::uint32_t> allowed = {
        static_cast<std::uint32_t>(CropsData::getQuestId(CropsData::CANINA)),
        static_cast<std::uint32_t>(CropsData::getQuestId(CropsData::NASTURCJA)),
        static_cast<std::uint32_t>(CropsData::getQuestId(CropsData::ROSE_R)),
        static_cast<std::uint32_t>(CropsData::getQuestId(CropsData::HYACINTH)),
        static_cast<std::uint32_t>(CropsData::getQuestId(CropsData::GERBERA))};
    std::set<std::uint32_t> targets;
    std::int32_t xp = 0;
    for (const ErrandPhase* e : hq.errands()) {
        EXPECT_TRUE(allowed.count(e->target)) << e->target;
        // The draws are not scripted here, so the counts are checked as a range, from 14 to 28 at
        // this level.
        EXPECT_GE(e->count, 14u);
        EXPECT_LE(e->count, 28u);
        targets.insert(e->target);
        xp += static_cast<std::int32_t>(e->count) *
              CropsData::getCropXP(static_cast<int>(
                  CropsData::QuestIdToCropId(static_cast<std::int32_t>(e->target))));
    }
    // The set drops repeated targets, so a size of 3 shows that the order asks for three different
    // crops.
    EXPECT_EQ(targets.size(), 3u);
    // A third of what the ordered crops are worth together; the division is done in whole numbers
    // and drops the remainder.
    EXPECT_EQ(hq.xp, xp / 3);
}

TEST_F(HqQuest, CountsOnlyOnceItsCueWasReadAndPaysOnce) {
    Quest& hq = *Q::CurrentHqQuest;
    const auto crop = static_cast<std::int32_t>(
        CropsData::QuestIdToCropId(static_cast<std::int32_t>(hq.errands()[0]->target)));
    const auto need = hq.errands()[0]->count;
    // The order already shows its button, but it does not count before its cue was read.
    Q::cropHarvested(crop);
    EXPECT_EQ(hq.errands()[0]->count, need);

    services.clock.advance(HOUR);
    Q::onHqbuttonClick();
    EXPECT_TRUE(hq.dialogSeen);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, hq.dialogCue);
    // One of the 126 hours has passed. The deadline is in milliseconds and the screen gets
    // seconds, here 450000.
    EXPECT_EQ(shown.back(), 125 * 3600);

    // A harvest beyond the count leaves it at 0.
    for (std::uint32_t i = 0; i <= need; ++i)
        Q::cropHarvested(crop);
    EXPECT_EQ(hq.errands()[0]->count, 0u);
    // The other two errands are set to one crop each, so the second harvest in the loop below
    // completes the order.
    for (std::size_t e = 1; e < 3; ++e)
        hq.errands()[e]->count = 1;
    const auto xpBefore = G::currentXP();
    for (std::size_t e = 1; e < 3; ++e) {
        Q::cropHarvested(static_cast<std::int32_t>(
            CropsData::QuestIdToCropId(static_cast<std::int32_t>(hq.errands()[e]->target))));
    }
    // A paid order stays in place with its id negated. That stops a second payment while its cue
    // and deadline can still be used.
    EXPECT_EQ(hq.id, -1000);
    EXPECT_EQ(G::currentXP(), xpBefore + static_cast<std::uint32_t>(hq.xp));
    EXPECT_EQ(questXp, static_cast<std::int32_t>(hq.xp));
    Q::cropHarvested(crop);
    EXPECT_EQ(G::currentXP(), xpBefore + static_cast<std::uint32_t>(hq.xp));
    // Its cue can still be read until the deadline.
    Q::onHqbuttonClick();
    EXPECT_EQ(dialogs[0].text, hq.dialogCue);
}

TEST_F(HqQuest, AfterTheDeadlineTheButtonGoesAndAWeekOnANewOrderComes) {
    hqButton.clear();
    // One millisecond past the deadline: the click then takes the button away.
    services.clock.set(created + 126 * HOUR + 1);
    Q::onHqbuttonClick();
    EXPECT_EQ(hqButton, std::vector<std::string>{"hide"});

    services.clock.set(created + 168 * HOUR);
    // Any building lets the manager check the order's age. At exactly 168 hours, seven days after
    // it was made, the old order still stands.
    Q::buildingBuilt(FOUNTAIN);
    EXPECT_EQ(Q::CurrentHqQuest->deadline, created + 126 * HOUR);

    hqButton.clear();
    // One millisecond later a new order replaces it, counted from now: 168 + 126 hours and that
    // millisecond.
    services.clock.set(created + 168 * HOUR + 1);
    Q::buildingBuilt(FOUNTAIN);
    EXPECT_EQ(Q::CurrentHqQuest->deadline, created + (168 + 126) * HOUR + 1);
    EXPECT_EQ(Q::CurrentHqQuest->id, 1000);
    // The old order's button is hidden before the new one is shown, so the last call leaves it
    // visible.
    EXPECT_EQ(hqButton, (std::vector<std::string>{"hide", "show"}));
}

// --- The save section -------------------------------------------------------------------------

class QuestSave : public QuestFlow {
  protected:
    void SetUp() override {
        std::vector<QuestXml> quests;
        for (int i = 0; i < 6; ++i) {
            // Gives the quests the cues "a" to "f", so the quest with id 3 has "d".
            const std::string cue(1, static_cast<char>('a' + i));
            quests.push_back({1, i + 1, "Sohrab", 10, cue, errand(52, 1, "Build") + errand(0, 3)});
        }
        // Added last and so id 6, behind Sohrab's 0 to 5.
        quests.push_back({1, 1, "Ladan", 10, "ladan", errand(5, 2)});
        load(quests);
    }
};

TEST_F(QuestSave, TheSectionIsWrittenAsTheFormatSaysAndReadBack) {
    Q::LevelQuestQueue = {Q::getQuests()[3], Q::getQuests()[4], Q::getQuests()[5]};
    Q::LevelQuestQueue[0].dialogSeen = true;
    // Leaves the first errand alone, so the section has a single target and count to write.
    Q::LevelQuestQueue[0].phases.resize(1);
    Q::LevelQuestQueue[0].errands()[0]->count = 0;
    // The head is written as id, seen, then target and count of each errand; behind the plus come
    // the bare ids of the quests that wait. Each queue ends with "&": first the level queue, then
    // six for the characters. The piece behind the last "&" belongs to the HQ order and is empty
    // here.
    EXPECT_EQ(Q::getSaveString(), u"3;true;52;0;+4;5;&+&+&+&+&+&+&");

    Q::LevelQuestQueue = {Q::getQuests()[3], Q::getQuests()[4]};
    Q::LevelQuestQueue[0].dialogSeen = true;
    Q::LevelQuestQueue[0].errands()[1]->count = 1;
    Q::CharQuestQueue[4] = {Q::getQuests()[6]};
    const std::u16string saved = Q::getSaveString();
    // Character 4 is the fifth of the character queues, so its quest stands in the sixth part. The
    // waiting quest 4 has no counts, as they come from the file.
    EXPECT_EQ(saved, u"3;true;52;1;0;1;+4;&+&+&+&+&6;false;5;2;+&+&");

    // Both queues are emptied, so what is compared below can only come from the saved text.
    Q::LevelQuestQueue.clear();
    Q::CharQuestQueue = {};
    Q::LoadFromString(saved);
    EXPECT_EQ(Q::getSaveString(), saved);
    EXPECT_TRUE(Q::LevelQuestQueue[0].dialogSeen);
    EXPECT_FALSE(Q::CharQuestQueue[4][0].dialogSeen);
    // Loading calls for the bubble of a head that was already read as well as for Ladan's unread
    // one.
    EXPECT_TRUE(bubbles.at(Q::SOHRAB));
    EXPECT_TRUE(bubbles.at(4));
}

TEST_F(QuestSave, ASavedRandomQuestIsRebuiltFromItsTarget) {
    // The negative id gives the template, here position 1, and target 13 gives the crop. Name, XP
    // and cue are not saved and have to be worked out again.
    Q::LoadFromString(u"-2;true;13;4;+1;&+&+&+&+&+&+&");
    ASSERT_EQ(Q::LevelQuestQueue.size(), 2u);
    const Quest& r = Q::LevelQuestQueue[0];
    EXPECT_TRUE(r.isRandomQuest);
    EXPECT_TRUE(r.dialogSeen);
    EXPECT_EQ(r.id, -2);
    EXPECT_EQ(r.charater, Q::SOHRAB);
    EXPECT_EQ(r.xp, 240);
    EXPECT_EQ(r.errands()[0]->target, 13u);
    EXPECT_EQ(r.errands()[0]->count, 4u);
    // The rebuilt cue takes the bare count "4", without the prefix that a newly drawn quest has.
    EXPECT_EQ(r.dialogCue,
              StringsData::fill(StringsData::fill(Q::randomQuestDialogTemplate[1], 0,
                                                  CropsData::getCropName(CropsData::ROSE_R)),
                                1, u"4"));
    EXPECT_EQ(Q::LevelQuestQueue[1].id, 1);
}

TEST_F(QuestSave, TheHqPartNeedsAllNinePieces) {
    const double deadline = services.clock.nowMs() + 5 * HOUR;
    // Whole milliseconds, since the section holds the deadline without a fraction.
    const std::u16string hq = u(std::to_string(static_cast<long long>(deadline)));
    // The HQ part has eight values: id, deadline and three pairs of target and count. The empty
    // piece behind the last semicolon makes nine.
    Q::LoadFromString(u"0;true;52;1;0;3;+&+&+&+&+&+&+&1000;" + hq + u";12;5;9;6;11;7;");
    ASSERT_TRUE(Q::CurrentHqQuest);
    EXPECT_EQ(Q::CurrentHqQuest->deadline, deadline);
    // The section does not save whether the order was read, so it loads as unread and has to be
    // opened again before it counts.
    EXPECT_FALSE(Q::CurrentHqQuest->dialogSeen);
    // 600 + 900 + 840 = 2340, and a third of it is 780: the XP is worked out again from the
    // counts.
    EXPECT_EQ(Q::CurrentHqQuest->xp, (5 * 120 + 6 * 150 + 7 * 120) / 3);
    EXPECT_EQ(hqButton, std::vector<std::string>{"show"});
    EXPECT_EQ(Q::getSaveString().substr(Q::getSaveString().find(u"1000;")),
              u"1000;" + hq + u";12;5;9;6;11;7;");

    // Clears the order loaded above, so the check at the end cannot be met by a leftover. The
    // quests are loaded again for the next section.
    Q::reset();
    load({{1, 1, "Sohrab", 10, "q", errand(52, 1, "Build")}});
    // The last count is missing, which makes eight pieces; the whole order is dropped, not just
    // its third errand.
    Q::LoadFromString(u"0;true;52;1;+&+&+&+&+&+&+&1000;" + hq + u";12;5;9;6;11;");
    EXPECT_FALSE(Q::CurrentHqQuest);
}

// A damaged or outdated section never keeps the player off the farm.
TEST_F(QuestSave, DamagedPartsAreSkipped) {
    struct Case {
        std::u16string section;
        std::vector<std::int32_t> levelIds;  // 0 or more: file quests; -9: a random quest
        // Compared only when the head is a file quest; the 0 in the rows with -9 is not used.
        std::uint32_t headCount;             // of the head's first errand
        bool hq;
    };
    // In the first row quest 99 is dropped and the waiting quest 2 moves to the front, with the
    // count 1 from its file entry. In the fourth row target 15 stands where the quest has 52, so
    // the saved 0 is not taken and the count stays at 1.
    const Case cases[] = {
        // A file quest the file no longer has: skipped; the tail still loads.
        {u"99;true;52;0;+2;&+&+&+&+&+&+&", {2}, 1, false},
        // Nothing left: a random quest refills the level queue.
        {u"99;true;52;0;+77;&+&+&+&+&+&+&", {-9}, 0, false},
        // A saved random quest whose target is no crop.
        {u"-1;true;52;3;+&+&+&+&+&+&+&", {-9}, 0, false},
        // Counts whose targets do not match the quest's errands are not taken.
        {u"1;true;15;0;0;2;+&+&+&+&+&+&+&", {1}, 1, false},
        // An HQ quest asking for a building.
        {u"1;true;52;0;0;1;+&+&+&+&+&+&+&1000;5;52;5;9;6;11;7;", {1}, 0, false},
        // Nonsense.
        {u"&&&&&&&&&&", {-9}, 0, false},
        {u"", {-9}, 0, false},
    };
    for (const auto& c : cases) {
        Q::LevelQuestQueue.clear();
        Q::CharQuestQueue = {};
        // An order left by an earlier case would be taken for one that this section had loaded.
        Q::CurrentHqQuest.reset();
        Q::LoadFromString(c.section);
        // Stops the test on a wrong size, since the lines below read the queue by position.
        ASSERT_EQ(Q::LevelQuestQueue.size(), c.levelIds.size()) << TextCodec::toUtf8(c.section);
        for (std::size_t i = 0; i < c.levelIds.size(); ++i) {
            const Quest& q = Q::LevelQuestQueue[i];
            if (c.levelIds[i] == -9)
                EXPECT_TRUE(q.isRandomQuest) << TextCodec::toUtf8(c.section);
            else
                EXPECT_EQ(q.id, c.levelIds[i]) << TextCodec::toUtf8(c.section);
        }
        if (!Q::LevelQuestQueue[0].isRandomQuest) {
            EXPECT_EQ(Q::LevelQuestQueue[0].errands()[0]->count, c.headCount)
                << TextCodec::toUtf8(c.section);
        }
        EXPECT_EQ(Q::CurrentHqQuest.has_value(), c.hq) << TextCodec::toUtf8(c.section);
    }
}

}  // namespace
}  // namespace farm
