#pragma once
// The game with the backup and restore installed as the settings panel calls them, its web
// server answered by the scripted HTTP client, and the yes/no box read and tapped as the
// player sees it.

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "farm/hud/SaveRestoreScreen.h"

namespace farm::test {

class OnlineFixture : public SaveFixture {
  protected:
    static constexpr std::string_view BASE = "http://127.0.0.1:8417/";

    OnlineFixture();

    // The root game object on a stage, before the farm is entered.
    void startGame();
    // A plain save text with this much gold that the loader takes whole.
    static std::u16string plainSave(std::u16string_view gold = u"180");
    // The ciphered form, as the server stores and returns it.
    static std::string cipheredSave(std::u16string_view gold = u"180");

    // Answers and finished writes reach the game, and one frame passes.
    void deliver();
    // The box's message when the box is shown, else "(no box)".
    std::u16string shownMessage();
    // The message that asks for a restart after a restore while the farm runs.
    std::u16string restartMessage();
    // A tap on the box picture below its message.
    void tapBox();
    // The restore screen when it is the root's topmost child, else nullptr.
    std::shared_ptr<SaveRestoreScreen> restoreScreen();
    void tapOn(const scene::DisplayObject& object);

    // The requests sent so far to `url`.
    std::vector<platform::HttpRequest> requestsTo(std::string_view url) const;
    std::string listUrl() const;
    std::string downloadUrl(std::string_view saveId) const;
};

}  // namespace farm::test
