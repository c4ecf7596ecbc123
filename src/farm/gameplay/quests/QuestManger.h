#pragma once
// Runs the quests: reads the quest file, offers each level's story quests, counts the errands
// the world reports, pays completed quests and keeps Sohrab supplied with random quests and,
// later in the story, the weekly HQ quest. All state is class-wide.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "farm/characters/CharactersData.h"
#include "farm/gameplay/quests/Quest.h"

namespace farm {

class QuestManger {
  public:
    static constexpr std::string_view QUEST_FILE = "QuestManger_QuestDataFile";
    static constexpr std::uint32_t GHOLAM = CharactersData::GHOLAM;
    static constexpr std::uint32_t SOHRAB = CharactersData::SOHRAB;
    // The givers with queues of their own: Abbas, Bahador, Gholam, Jafar, Ladan, Lale.
    static constexpr std::size_t CHARACTER_QUEUES = 6;
    static constexpr std::int32_t HQ_QUEST_ID = 1000;
    static constexpr double HQ_PAUSE_HOURS = 42;
    static constexpr double HQ_MIN_GROWTH_SECONDS = 28800;
    static constexpr double RANDOM_QUEST_MIN_XP = 100;
    // The story quest whose completion starts the HQ quests.
    static constexpr std::uint32_t HQ_TRIGGER_LEVEL = 14, HQ_TRIGGER_INDEX = 3;

    // {0} the crop's name, {1} the count text; chosen by -id - 1.
    static constexpr std::array<std::u16string_view, 5> randomQuestDialogTemplate = {
        u".nI§M {0} ¾`šIM {1} .´ÄnHj ¾º¼inI¨ ¾Ä qLw ÁI…Î ÁHoM xnIŸw ¾Ä",
        u".¾TwH¼i ¥nIQ ¼U ½jIŸTwH ÁHoM {0} ¾`šIM {1} ·¼¶pH qLw ÁI…Î ÁIÀnI¨·IµÃQ pH Â§Ä",
        u" ¾Ä qLw ÁI…Î ¸ÃÄqU ÁHoM ·H¼iÂ¶ ¾¨ ·jHj {0} ¾`šIM {1} xnIŸw ´¿M Â¹Ÿ±U Áp»o¶H\n.¸¹¨ "
        u"½jIŸTwH ½I«zºHj",
        u".´Ã¹¨ kÃ²¼U {0} ¾`šIM {1} ·¼{HoM ´ÃTÎo¬ xnIŸw Â{»oÎ ®¬ ¾Ä pH",
        u"x°Ä» qLw ÁI…Î ¼U ¾¨ ´Ã¹¨ kÃ²¼U xHoM {0} ¾`šIM {1} ½jHj xnIŸw nHj Ï¼Q ³jA ¾Ä\n "
        u".¾¹¨ ½jIŸTwH"};
    // {0}, {2}, {4} the crops' names, {1}, {3}, {5} their counts.
    static constexpr std::u16string_view HqQuestDialogTemplate =
        u":½kÃwn ÁnHjo¿{ kÄk] xnIŸw\n{0} ¾`šIM {1} -\n{2} ¾`šIM {3} -\n{4} ¾`šIM {5} -";

    // What the quests ask of the screens and figures above them. Each is installed by its
    // owner (the HUD, the dialogue screen, the characters); a call nobody installed does
    // nothing, so the flow runs on its own in tests.
    struct Hooks {
        // The dialogue screen's line list (`dialogs` of `FullscreenDialog`): replaced by a new
        // conversation, or extended by the next quest's opening.
        std::function<void(std::vector<DialogPhase> lines)> newConversation;
        std::function<void(std::vector<DialogPhase> lines)> appendToConversation;
        // `questXp` of the dialogue screen.
        std::function<void(std::int32_t xp)> setQuestXp;
        // `showFullscreenDialog` of the HUD, refreshed with the deadline in seconds (0: none).
        std::function<void(double deadlineSeconds)> showFullscreenDialog;
        std::function<void()> showhqButton;
        std::function<void()> hidehqButton;
        // The bubble over a named character's figure: `STATE_NOTIFING` or `STATE_NORMAL`.
        std::function<void(std::uint32_t character, bool notifying)> setNotifying;
    };
    static Hooks hooks;

    // Sohrab's queue: his story quests level by level, then random quests.
    static std::vector<Quest> LevelQuestQueue;
    // The queues of characters 0 to 5.
    static std::array<std::vector<Quest>, CHARACTER_QUEUES> CharQuestQueue;
    static std::optional<Quest> CurrentHqQuest;

    // Parses the embedded quest file and empties the queues; hands the flow's operations to
    // their callers' hooks (level-ups, finished buildings, the HQ button, the dialogue close,
    // the save).
    static void initialize();
    // Throws `GameError` for an errand count of 0 or an unknown character name.
    static void loadFromXml(std::string_view xml);
    static const std::vector<Quest>& getQuests();
    static const Quest* getQuest(std::uint32_t level, std::uint32_t index, std::uint32_t charater);

    static std::u16string getSaveString();
    // Damaged parts are skipped, never thrown: the farm always opens.
    static void LoadFromString(std::u16string_view section);

    static void onlevelUp(std::uint32_t level);
    static void onCharacterClick(std::uint32_t character);
    static void onHqbuttonClick();
    static void buildingBuilt(std::int32_t typeId);
    static void cropHarvested(std::int32_t cropId);
    static void applyNonDuplicableBuildings();

    static void reset();

  private:
    // The dialogue screen, the HUD's HQ button and the characters' bubbles.
    static void connectScreens();
    static void errandEvent(std::int32_t target);
    static void startQuest(Quest& quest);
    static void completeQuest(const Quest& quest);
    static void countErrand(Quest& quest, std::int32_t target);
    static void expireHqQuest(double now);
    static void setBubble(std::uint32_t character, bool notifying);
    static void showHqButton(bool shown);
    static void showConversation(std::vector<DialogPhase> lines, double deadlineSeconds = 0);
    static void appendQuestsOf(std::vector<Quest>& queue, std::uint32_t level,
                               std::uint32_t charater);
    static std::optional<Quest> fileQuest(std::int32_t id);

    static std::vector<Quest> quests;
};

}  // namespace farm
