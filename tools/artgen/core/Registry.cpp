/*
 * Collects picture jobs by group, runs one group's jobs on a pool of threads and writes their
 * files with a manifest. Static registrars fill the group and sheet tables; runGroup then builds a
 * job list, and the workers share one Output, whose mutex guards the file list and the held sheet
 * pictures. Sheets are packed and the manifest written only after the workers have joined without
 * a failure.
 */
#include "core/Registry.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

namespace artgen {

namespace {
// A function-local static is built on first use, so registrars in other source files can call this
// during static initialisation, whatever order they run in.
std::map<std::string, std::vector<GroupPart>>& groups() {
    static std::map<std::string, std::vector<GroupPart>> table;
    return table;
}
std::map<std::string, SheetOf>& sheetPlans() {
    static std::map<std::string, SheetOf> table;
    return table;
}
// Room round each picture: the quarter-size copy still keeps neighbours two pixels apart.
constexpr int SHEET_SIZE = 2048, SHEET_GUTTER = 8;
}  // namespace

const BuildingRecord& Context::building(const std::string& key) const {
    for (const BuildingRecord& b : buildings) {
        if (b.key == key) {
            return b;
        }
    }
    throw std::runtime_error("no catalogue record with the key " + key);
}

Output::Output(std::string dir, std::string group)
    : dir_(std::move(dir)), group_(std::move(group)) {
    std::filesystem::create_directories(dir_);
}

void Output::record(const std::string& fileName) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Two jobs with one file name would overwrite each other's output, so the second is refused
    // before it writes.
    if (std::find(files_.begin(), files_.end(), fileName) != files_.end()) {
        throw std::runtime_error("two jobs write " + fileName);
    }
    files_.push_back(fileName);
}

void Output::picture(const std::string& name, const Image& image) {
    const std::string sheet = sheetOf_ ? sheetOf_(name) : std::string();
    if (sheet.empty()) {
        record(name + ".png");
    } else {
        // Locked here because this branch bypasses record(), which takes the same non-recursive
        // mutex itself. The PNG is written after the lock is released, so threads do not wait for
        // each other's files.
        std::lock_guard<std::mutex> lock(mutex_);
        sheets_[sheet].add(name, image);
    }
    image.writePng(dir_ + "/" + name + ".png");
}

void Output::text(const std::string& fileName, const std::string& contents) {
    record(fileName);
    std::ofstream out(dir_ + "/" + fileName, std::ios::binary);
    out << contents;
    if (!out) {
        throw std::runtime_error(dir_ + "/" + fileName + ": cannot write");
    }
}

void Output::atlas(const std::string& imageName, const std::string& xmlName, AtlasBuilder& builder,
                   int sheetWidth, int sheetHeight, int gutter) {
    Image sheet = builder.pack(sheetWidth, sheetHeight, gutter);
    // The atlas image goes through the sheet plan too, so a plan must answer "" for names such as
    // S_txt, or the atlas is held instead of listed.
    picture(imageName, sheet);
    text(xmlName + ".xml", builder.xml(imageName + ".png"));
}

void Output::writeSheets() {
    for (auto& [sheet, builder] : sheets_) {
        atlas(sheet + "_txt", sheet + "_xml", builder, SHEET_SIZE, SHEET_SIZE, SHEET_GUTTER);
    }
    sheets_.clear();
}

void Output::writeManifest() const {
    std::vector<std::string> files;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        files = files_;
    }
    // Jobs finish in an order that varies with the threads; sorting keeps the manifest the same
    // from run to run.
    std::sort(files.begin(), files.end());
    std::string absolute = std::filesystem::absolute(dir_).lexically_normal().string();
    std::ofstream out(dir_ + "/manifest.tsv");
    for (const std::string& f : files) {
        out << group_ << "/" << f << "\t" << absolute << "/" << f << "\n";
    }
    if (!out) {
        throw std::runtime_error(dir_ + "/manifest.tsv: cannot write");
    }
}

void JobList::picture(const std::string& name, int w, int h, std::function<void(Canvas&)> draw,
                      int supersample) {
    // The job runs after this call has returned, so everything it needs is captured by value.
    add(name, [name, w, h, draw = std::move(draw), supersample](Output& out, const Context&) {
        Canvas canvas(w, h, supersample);
        draw(canvas);
        out.picture(name, canvas.finish());
    });
}

void JobList::pictures(std::initializer_list<PlainPicture> specs) {
    for (const PlainPicture& s : specs) {
        picture(s.name, s.w, s.h, s.draw);
    }
}

GroupRegistrar::GroupRegistrar(const char* group, GroupPart part) {
    groups()[group].push_back(std::move(part));
}

SheetPlanRegistrar::SheetPlanRegistrar(const char* group, SheetOf sheetOf) {
    // Unlike group parts, which add up, a second plan for the same group replaces the first.
    sheetPlans()[group] = std::move(sheetOf);
}

std::vector<std::string> registeredGroups() {
    std::vector<std::string> names;
    for (const auto& [name, parts] : groups()) {
        names.push_back(name);
    }
    return names;
}

void runGroup(const std::string& group, const std::string& dir, const Context& context,
              unsigned threads) {
    auto it = groups().find(group);
    if (it == groups().end()) {
        throw std::runtime_error("no picture group named " + group);
    }
    JobList list;
    for (const GroupPart& part : it->second) {
        part(list, context);
    }
    Output out(dir, group);
    if (const auto plan = sheetPlans().find(group); plan != sheetPlans().end()) {
        // Set before the threads start, because the workers read the plan without a lock.
        out.setSheets(plan->second);
    }
    const auto& jobs = list.jobs();
    std::atomic<size_t> next{0};
    std::mutex failMutex;
    std::string failure;
    auto worker = [&] {
        // The atomic counter hands out each index once: with 3 jobs and 2 threads the workers
        // share 0, 1 and 2, then draw 3 and 4 and stop.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].run(out, context);
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the program, so it is kept as text. Only
                // the first is reported, and the remaining jobs still run.
                std::lock_guard<std::mutex> lock(failMutex);
                if (failure.empty()) {
                    failure = jobs[i].name + ": " + e.what();
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& t : pool) {
        // The workers hold references to locals of this function, so all must end before it
        // returns or throws; after that, failure can be read without its lock.
        t.join();
    }
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
    out.writeSheets();
    // Comes last, because writeSheets() adds the atlas files to the list.
    out.writeManifest();
}

}  // namespace artgen
