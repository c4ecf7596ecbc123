// A stand-in for the game program, with its command line and storage folder, that saves a
// growing farm the way the game does, or, as KILL_TRIAL_FAULT says, gets it wrong in one of
// the ways the program kill trial must catch:
//   torn     renames a save into place before it is all written
//   fresh    takes a leftover temporary file for a failed save and starts a new farm
//   lost     removes the old save before it writes the new one
//   refused  keeps out of a folder whose lock file a killed run left
//   stale    leaves the temporaries of killed runs where they are
//
//   faulty_game ... --data-dir DIR --clock-start MS ...   (other options are ignored)

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "SaveSnapshot.h"
#include "farm/SaveData.h"
#include "farm/XORcipher.h"

namespace {

constexpr int SAVES = 40;
constexpr double FIRST_XP = 401;
constexpr auto BETWEEN_SAVES = std::chrono::milliseconds(3);
// Long enough that kills often find a save half written.
constexpr auto WRITING = std::chrono::milliseconds(2);

std::string whole(double value) {
    return std::to_string(static_cast<long long>(value));
}

std::string saveText(double time, double xp) {
    std::string text = "2;3;" + whole(time) + ";0;Sara;" + whole(xp) + ";80;1;0;1;2;0;";
    for (int flag = 0; flag < 16; ++flag)
        text += "false;";
    return text + "19;#-760;-430;0;0;##false;true;false;false;false;true;";
}

bool writeAll(int fd, std::string_view bytes) {
    return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    double clockStart = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--data-dir")
            folder = argv[++i];
        else if (flag == "--clock-start")
            clockStart = std::atof(argv[++i]);
    }
    const char* setting = std::getenv("KILL_TRIAL_FAULT");
    const std::string fault = setting != nullptr ? setting : "";
    const auto data = folder / "data";
    std::filesystem::create_directories(data);

    const auto lockFile = folder / ".lock";
    if (fault == "refused" && std::filesystem::exists(lockFile)) {
        std::cerr << "the storage folder is in use\n";
        return 1;
    }
    const int lock = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        std::cerr << "the storage folder is in use\n";
        return 1;
    }
    bool leftover = false;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(".~") || !file.ends_with(".tmp"))
            continue;
        leftover = true;
        if (fault != "stale")
            std::filesystem::remove(entry.path());
    }

    const std::string name(farm::SaveData::SAVE_FILE);
    const auto save = data / name;
    double xp = FIRST_XP;
    if (const auto reading = killtrial::readSave(save); reading.save)
        xp = fault == "fresh" && leftover ? FIRST_XP : reading.save->xp;

    const auto temporary = data / (".~" + name + "." + std::to_string(::getpid()) + "-1.tmp");
    for (int i = 1; i <= SAVES; ++i) {
        std::this_thread::sleep_for(BETWEEN_SAVES);
        const std::string text = saveText(clockStart + i * 1000, xp + i);
        const std::string bytes = farm::XORcipher::encode(std::u16string(text.begin(), text.end()));
        if (fault == "lost")
            std::filesystem::remove(save);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::cerr << "cannot write the save\n";
            return 1;
        }
        const std::string_view all(bytes);
        bool written;
        if (fault == "torn") {
            written = writeAll(fd, all.substr(0, all.size() / 2));
            std::filesystem::rename(temporary, save);
            std::this_thread::sleep_for(WRITING);
            written = written && writeAll(fd, all.substr(all.size() / 2));
            ::close(fd);
        } else {
            written = writeAll(fd, all) && ::fsync(fd) == 0;
            ::close(fd);
            std::this_thread::sleep_for(WRITING);
            std::filesystem::rename(temporary, save);
        }
        if (!written) {
            std::cerr << "cannot write the save\n";
            return 1;
        }
    }
    if (fault == "refused")
        std::filesystem::remove(lockFile);
    return 0;
}
