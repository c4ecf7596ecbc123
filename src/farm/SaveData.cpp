#include "farm/SaveData.h"

#include "farm/Utils.h"

namespace farm {

double SaveData::saveTimeStamp = 0;
double SaveData::lastLogTime = 0;

bool SaveData::isFirstRun() {
    return !Utils::isFileExist(SAVE_FILE);
}

void SaveData::saveBoolean(bool value, std::string_view name) {
    Utils::writeFile(name, value ? u"true" : u"false");
}

bool SaveData::loadBoolean(std::string_view name) {
    if (!Utils::isFileExist(name))
        return true;
    return Utils::readFile(name) == u"true";
}

void SaveData::reset() {
    saveTimeStamp = 0;
    lastLogTime = 0;
}

}  // namespace farm
