#pragma once
// The restore of a backup after the player said yes: the list of the device's backups on the
// restore screen, and a downloaded backup written as the save file when it is a whole save.
// A restore while the farm runs stops the farm's saves for the rest of the run, or its next
// save would write over the restored one.

#include <string>
#include <string_view>

namespace farm {

class SaveRestore {
  public:
    // The replaced save is kept here, once a run, for support to recover.
    static constexpr std::string_view PREVIOUS_SAVE = "tolvemarsave.dat.prev";

    // Installs the backup and the restore as the settings panel's two flows.
    static void install();
    // The wait notice, then the restore screen or the list's message.
    static void start();
    // Asks for one backup of the list; late answers are handled all the same.
    static void download(const std::string& saveId);
    // A text the loader would take: Base64 of a save with four sections, a whole version and
    // a full header.
    static bool isWholeSave(std::string_view answer);

    static void reset();

  private:
    static void onList(const std::string& answer);
    static void onSave(const std::string& answer);
    static void keepPreviousSave();

    static bool previousKept_;
};

}  // namespace farm
