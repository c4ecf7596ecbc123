/*
 * Boils a save file down to a few marks of progress and tells whether one such set of marks falls
 * behind another. readSave runs the file through stages, opening, deciphering, splitting into
 * sections and reading the ground, and returns at the first that fails, so `save` is filled only
 * after the last has passed. wentBack compares two finished snapshots and words its answer with
 * describe.
 */
#include "SaveSnapshot.h"

#include <fstream>
#include <sstream>

#include "farm/GroundRecords.h"
#include "farm/SaveText.h"
#include "farm/TextNumber.h"
#include "farm/XORcipher.h"

namespace killtrial {

namespace {

// Header fields: version, platform, save time, log time, name, XP, ...
constexpr std::size_t NAME_FIELD = 4;
constexpr std::size_t XP_FIELD = 5;

// The stream's default of six digits would print 1718000000000 as 1.718e+12, and two nearby save
// times would read the same in a message. Fifteen digits show it in full.
std::string number(double value) {
    std::ostringstream out;
    out.precision(15);
    out << value;
    return out.str();
}

}  // namespace

SaveReading readSave(const std::filesystem::path& file) {
    SaveReading reading;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reading.missing = true;
        reading.problem = "there is no save file";
        return reading;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto plain = farm::XORcipher::decodeStrict(bytes.str());
    if (!plain) {
        reading.problem = "not a ciphered text (" + std::to_string(bytes.str().size()) + " bytes)";
        return reading;
    }
    // parse is handed reading.problem to write its reason into, which is why the return below adds
    // no text of its own.
    const auto save = farm::SaveText::parse(*plain, reading.problem);
    if (!save)
        return reading;
    const farm::GroundText ground = farm::GroundText::parse(save->sections[1]);
    // One problem is enough to refuse the file, and the first stands for the rest in the message.
    if (!ground.problems.empty()) {
        reading.problem = "its ground: " + ground.problems.front();
        return reading;
    }
    const auto header = farm::SaveText::fields(save->sections[0]);
    SaveSnapshot snapshot;
    snapshot.saveTime = save->saveTime;
    snapshot.xp = farm::TextNumber::parse(header[XP_FIELD]);
    snapshot.records = ground.records.size();
    snapshot.name = header[NAME_FIELD];
    reading.save = snapshot;
    return reading;
}

std::string wentBack(const SaveSnapshot& earlier, const SaveSnapshot& later) {
    if (later.name != earlier.name)
        return "another player's farm";
    // Equal times pass, as do equal XP and record counts below, so comparing a save with itself
    // gives an empty string.
    if (later.saveTime < earlier.saveTime)
        return "an older save (" + describe(later) + ") than one that had landed (" +
               describe(earlier) + ")";
    if (later.xp < earlier.xp || later.records < earlier.records)
        return "less progress (" + describe(later) + ") than a save that had landed (" +
               describe(earlier) + ")";
    return {};
}

std::string describe(const SaveSnapshot& save) {
    return "saved at " + number(save.saveTime) + ", " + number(save.xp) + " XP, " +
           std::to_string(save.records) + " ground records";
}

}  // namespace killtrial
