/*
 * Runs the quests from level-up to reward. A level-up copies file quests into queues, one for
 * Sohrab's main line and one per character, and only the front of a queue is active. Buildings and
 * harvests arrive as target ids in `errandEvent`, which lowers counts, pays completed quests and
 * moves the queues on; the HQ quest stands beside them with its own deadline. All state is static,
 * and the screens are reached through hooks. `initialize` must run first, since it loads the
 * quests and registers the callbacks.
 */
#include "farm/gameplay/quests/QuestManger.h"

#include <algorithm>

#include "farm/SaveData.h"
#include "farm/WorldCallbacks.h"
#include "farm/characters/Character.h"
#include "farm/characters/CharactersData.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/quests/GeneratedQuests.h"
#include "farm/gameplay/quests/QuestFileReader.h"
#include "farm/hud/FullscreenDialog.h"
#include "farm/hud/HUD.h"
#include "farm/hud/HudCallbacks.h"
#include "platform/Services.h"
#include "text/Resources.h"

namespace farm {

QuestManger::Hooks QuestManger::hooks;
std::vector<Quest> QuestManger::LevelQuestQueue;
// Indexed by character id.
std::array<std::vector<Quest>, QuestManger::CHARACTER_QUEUES> QuestManger::CharQuestQueue;
// Stays set after expiry or completion, because its deadline determines when the next order may
// appear.
std::optional<Quest> QuestManger::CurrentHqQuest;
// The quests as read from the file. Queues hold copies, so progress never changes this list.
std::vector<Quest> QuestManger::quests;

namespace {

constexpr double MS_PER_HOUR = 3600000;

double now() {
    return platform::services().clock->nowMs();
}

// An unset hook is skipped, so quest logic also runs without screens. Hook and arguments must
// agree exactly in type, hence 0.0 rather than 0 at the calls.
template <class... Args>
void call(const std::function<void(Args...)>& hook, Args... args) {
    if (hook)
        hook(std::move(args)...);
}

// Requiring an id of 0 or more limits this to file quests; random quests and completed HQ quests
// have negative ids.
bool isHqTrigger(const Quest& quest) {
    return quest.id >= 0 && !quest.isRandomQuest && quest.charater == QuestManger::SOHRAB &&
           quest.level == QuestManger::HQ_TRIGGER_LEVEL &&
           quest.index == QuestManger::HQ_TRIGGER_INDEX;
}

}  // namespace

void QuestManger::initialize() {
    // Quests are loaded before the callbacks are registered, as a level-up looks them up and
    // loading empties the queues.
    loadFromXml(platform::services().resources->text(QUEST_FILE));
    GameStateHolder::listeners.levelUpQuests = [](std::uint32_t level) { onlevelUp(level); };
    WorldCallbacks::buildingBuilt = [](std::int32_t typeId) { buildingBuilt(typeId); };
    WorldCallbacks::cropHarvested = [](std::int32_t cropId) { cropHarvested(cropId); };
    WorldCallbacks::onCharacterClick = [](std::uint32_t character) { onCharacterClick(character); };
    HudCallbacks::onHqbuttonClick = [] { onHqbuttonClick(); };
    HudCallbacks::applyNonDuplicableBuildings = [] { applyNonDuplicableBuildings(); };
    SaveData::hooks.questsSaveString = [] { return getSaveString(); };
    SaveData::hooks.loadQuests = [](std::u16string_view section) { LoadFromString(section); };
    SaveData::hooks.firstRunQuests = [] { onlevelUp(1); };
    connectScreens();
}

void QuestManger::connectScreens() {
    hooks.newConversation = [](std::vector<DialogPhase> lines) {
        FullscreenDialog::dialogs = std::move(lines);
    };
    hooks.appendToConversation = [](std::vector<DialogPhase> lines) {
        FullscreenDialog::dialogs.insert(FullscreenDialog::dialogs.end(), lines.begin(),
                                         lines.end());
    };
    hooks.setQuestXp = [](std::int32_t xp) { FullscreenDialog::questXp = xp; };
    // The farm opens its first quest while the HUD is being built, before there is one.
    hooks.showFullscreenDialog = [](double deadlineSeconds) {
        if (HUD::exists())
            HUD::showFullscreenDialog(true, deadlineSeconds);
    };
    hooks.showhqButton = [] {
        if (HUD::exists())
            HUD::showhqButton();
    };
    hooks.hidehqButton = [] {
        if (HUD::exists())
            HUD::hidehqButton();
    };
    // Gholam is every worker and has no bubble of his own.
    hooks.setNotifying = [](std::uint32_t character, bool notifying) {
        if (character == GHOLAM)
            return;
        if (Character* figure = CharactersData::getCharacterInstance(character))
            figure->setState(notifying ? Character::STATE_NOTIFING : Character::STATE_NORMAL);
    };
}

// Queued progress is dropped together with the old list; the hooks stay connected.
void QuestManger::loadFromXml(std::string_view xml) {
    quests = QuestFileReader::read(xml);
    LevelQuestQueue.clear();
    CharQuestQueue = {};
    CurrentHqQuest.reset();
}

const std::vector<Quest>& QuestManger::getQuests() {
    return quests;
}

// The pointer leads into `quests` and holds until the list is reloaded or cleared. Null tells
// `appendQuestsOf` that the series has ended.
const Quest* QuestManger::getQuest(std::uint32_t level, std::uint32_t index,
                                   std::uint32_t charater) {
    const auto found = std::find_if(quests.begin(), quests.end(), [&](const Quest& q) {
        return q.level == level && q.index == index && q.charater == charater;
    });
    return found == quests.end() ? nullptr : &*found;
}

std::optional<Quest> QuestManger::fileQuest(std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= quests.size())
        return std::nullopt;
    return quests[static_cast<std::size_t>(id)];
}

// Indexes must run from 1 without gaps: with 1, 2 and 4 in the file, 4 is never queued.
void QuestManger::appendQuestsOf(std::vector<Quest>& queue, std::uint32_t level,
                                 std::uint32_t charater) {
    for (std::uint32_t index = 1;; ++index) {
        const Quest* quest = getQuest(level, index, charater);
        if (quest == nullptr)
            return;
        queue.push_back(*quest);
    }
}

void QuestManger::onlevelUp(std::uint32_t level) {
    // The front is started only if the queue was empty. Otherwise a quest is already running, or
    // is just being completed and `errandEvent` will start its successor.
    const bool wasEmpty = LevelQuestQueue.empty();
    appendQuestsOf(LevelQuestQueue, level, SOHRAB);
    if (wasEmpty && !LevelQuestQueue.empty())
        startQuest(LevelQuestQueue.front());
    setBubble(SOHRAB, !LevelQuestQueue.empty());
    for (std::uint32_t c = 0; c < CHARACTER_QUEUES; ++c) {
        // Character quests are only announced by a bubble; their opening waits for a click.
        appendQuestsOf(CharQuestQueue[c], level, c);
        if (!CharQuestQueue[c].empty())
            setBubble(c, true);
    }
}

// Takes the queued quest by reference so that the seen mark sticks. The lines are appended, not
// set anew, because a completed quest's closing lines may already be in the conversation.
void QuestManger::startQuest(Quest& quest) {
    quest.dialogSeen = true;
    auto lines = quest.openingLines();
    lines.push_back(quest.cueLine(quest.charater, false));
    call(hooks.appendToConversation, std::move(lines));
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    call(hooks.showFullscreenDialog, 0.0);
}

void QuestManger::showConversation(std::vector<DialogPhase> lines, double deadlineSeconds) {
    call(hooks.newConversation, std::move(lines));
    call(hooks.showFullscreenDialog, deadlineSeconds);
}

void QuestManger::onCharacterClick(std::uint32_t character) {
    // Sohrab repeats just the cue, since `startQuest` has told the opening. For a random quest,
    // which is queued without being started, this click is what makes its errands count.
    if (character == SOHRAB && !LevelQuestQueue.empty()) {
        Quest& head = LevelQuestQueue.front();
        showConversation({head.cueLine(SOHRAB, false)});
        head.dialogSeen = true;
        return;
    }
    if (character >= CHARACTER_QUEUES || CharQuestQueue[character].empty())
        return;
    Quest& head = CharQuestQueue[character].front();
    // The first click tells the opening and the cue, later clicks the cue alone.
    if (head.dialogSeen) {
        showConversation({head.cueLine(character, false)});
        return;
    }
    auto lines = head.openingLines();
    lines.push_back(head.cueLine(head.charater, false));
    head.dialogSeen = true;
    showConversation(std::move(lines));
}

void QuestManger::onHqbuttonClick() {
    // The deadline may have passed since the last errand event, so it is checked again before
    // anything is shown.
    if (!CurrentHqQuest || now() > CurrentHqQuest->deadline) {
        showHqButton(false);
        return;
    }
    CurrentHqQuest->dialogSeen = true;
    showConversation({CurrentHqQuest->cueLine(SOHRAB, false)},
                     (CurrentHqQuest->deadline - now()) / 1000);
}

void QuestManger::buildingBuilt(std::int32_t typeId) {
    errandEvent(BuildingsData::getQuestId(typeId));
}

void QuestManger::cropHarvested(std::int32_t cropId) {
    errandEvent(CropsData::getQuestId(cropId));
}

// A building that can stand only once cannot be built again for an errand, so one already standing
// is reported as if just built.
void QuestManger::applyNonDuplicableBuildings() {
    for (std::int32_t id = 0; id < BuildingsData::TOTAL_NUM_BUILDINGS; ++id) {
        const bool stands = BuildingsData::buildingCount && BuildingsData::buildingCount(id) >= 1;
        if (!BuildingsData::isDuplicable(id) && stands)
            buildingBuilt(id);
    }
}

// After the deadline the button is hidden, but a new order comes only once the pause has passed
// too. A completed order waits for the same moment, so finishing early does not bring the next one
// sooner.
void QuestManger::expireHqQuest(double time) {
    if (!CurrentHqQuest || time <= CurrentHqQuest->deadline)
        return;
    showHqButton(false);
    if (time - CurrentHqQuest->deadline > HQ_PAUSE_HOURS * MS_PER_HOUR) {
        CurrentHqQuest = GeneratedQuests::makeHqQuest(GameStateHolder::currentLevel(), time);
        showHqButton(true);
    }
}

// One event can advance the main quest, each character's front quest and the HQ quest together.
// Expiry is handled first, so the event is never counted towards an order whose time is up.
void QuestManger::errandEvent(std::int32_t target) {
    expireHqQuest(now());
    if (!LevelQuestQueue.empty()) {
        countErrand(LevelQuestQueue.front(), target);
        if (LevelQuestQueue.front().isComplete()) {
            // A copy: the level-up it pays for appends to the queue it stands in.
            const Quest done = LevelQuestQueue.front();
            // The quest stays at the front while it is paid. A level-up inside `completeQuest`
            // then finds the queue occupied and only appends, and the next quest is started once,
            // below.
            completeQuest(done);
            LevelQuestQueue.erase(LevelQuestQueue.begin());
            if (LevelQuestQueue.empty())
                LevelQuestQueue.push_back(
                    GeneratedQuests::makeRandomQuest(GameStateHolder::currentLevel()));
            else
                startQuest(LevelQuestQueue.front());
        }
    }
    setBubble(SOHRAB, !LevelQuestQueue.empty());
    for (std::uint32_t c = 0; c < CHARACTER_QUEUES; ++c) {
        auto& queue = CharQuestQueue[c];
        if (c == GHOLAM || queue.empty())
            continue;
        countErrand(queue.front(), target);
        if (queue.front().isComplete()) {
            const Quest done = queue.front();
            completeQuest(done);
            queue.erase(queue.begin());
        }
        setBubble(c, !queue.empty());
    }
    // The id test leaves out an order that is already completed.
    if (CurrentHqQuest && now() <= CurrentHqQuest->deadline && CurrentHqQuest->id == HQ_QUEST_ID) {
        countErrand(*CurrentHqQuest, target);
        if (CurrentHqQuest->isComplete()) {
            // The id is negated before the reward, which marks the order as done, so later events
            // cannot pay it again.
            CurrentHqQuest->id = -HQ_QUEST_ID;
            completeQuest(*CurrentHqQuest);
        }
    }
    GameStateHolder::addXP(0);
}

// Lowers one errand at most. With two errands for the same target, counts 2 and 1, the first two
// events finish the first errand and the third finishes the second. The test for a positive count
// also keeps the unsigned value from wrapping below 0.
void QuestManger::countErrand(Quest& quest, std::int32_t target) {
    if (!quest.dialogSeen)
        return;
    for (ErrandPhase* errand : quest.errands()) {
        if (static_cast<std::int32_t>(errand->target) == target && errand->count > 0) {
            --errand->count;
            return;
        }
    }
}

void QuestManger::completeQuest(const Quest& quest) {
    auto lines = quest.closingLines();
    lines.push_back(quest.cueLine(quest.charater, true));
    // Replacing the conversation must come before `addXP`: a level-up may append the next opening
    // to it, and a later replacement would lose those lines.
    call(hooks.newConversation, std::move(lines));
    call(hooks.setQuestXp, static_cast<std::int32_t>(quest.xp));
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    call(hooks.showFullscreenDialog, 0.0);
    GameStateHolder::addXP(static_cast<std::int32_t>(quest.xp));
    // Checked after the XP is added, so the first HQ order is sized by the level just reached.
    if (isHqTrigger(quest)) {
        CurrentHqQuest = GeneratedQuests::makeHqQuest(GameStateHolder::currentLevel(), now());
        showHqButton(true);
    }
}

void QuestManger::setBubble(std::uint32_t character, bool notifying) {
    call(hooks.setNotifying, character, notifying);
}

void QuestManger::showHqButton(bool shown) {
    call(shown ? hooks.showhqButton : hooks.hidehqButton);
}

// Clears quests, queues and hooks. The callbacks that `initialize` placed in other classes remain
// registered, and the screens need `connectScreens` again.
void QuestManger::reset() {
    hooks = {};
    LevelQuestQueue.clear();
    CharQuestQueue = {};
    CurrentHqQuest.reset();
    quests.clear();
}

}  // namespace farm
