// Picture groups: each group registers its jobs by name with a static registrar, and
// `artgen --group NAME --out DIR` runs that group's jobs on every core.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/Atlas.h"
#include "core/Canvas.h"
#include "core/CatalogueTables.h"

namespace artgen {

// What every job may read: the catalogue tables.
struct Context {
    std::vector<BuildingRecord> buildings;
    std::vector<CropRecord> crops;
    // Fragments of the props whose build-menu icon is a picture of its own, in rule order.
    std::vector<std::string> iconExceptions;

    // Throws when no record has the key.
    const BuildingRecord& building(const std::string& key) const;
};

// Which shared sheet a picture of a group is packed into, or "" for a file of its own.
using SheetOf = std::function<std::string(const std::string& pictureName)>;

// Collects a group's files; safe to use from several jobs at once. Resource names are
// "<group>/<file>".
class Output {
  public:
    Output(std::string dir, std::string group);

    // Writes <name>.png; a picture bound for a sheet is also held for it, and only the sheet is
    // listed (the file stays beside it for the review pictures).
    void picture(const std::string& name, const Image& image);
    void text(const std::string& fileName, const std::string& contents);
    // An atlas: <imageName>.png and its region file <xmlName>.xml.
    void atlas(const std::string& imageName, const std::string& xmlName, AtlasBuilder& builder,
               int sheetWidth, int sheetHeight, int gutter = 2);
    void setSheets(SheetOf sheetOf) { sheetOf_ = std::move(sheetOf); }
    // Packs the held pictures: sheet S becomes atlas S_txt with regions S_xml.
    void writeSheets();

    const std::string& dir() const { return dir_; }
    // Writes manifest.tsv, sorted by resource name.
    void writeManifest() const;

  private:
    void record(const std::string& fileName);

    std::string dir_;
    std::string group_;
    mutable std::mutex mutex_;
    std::vector<std::string> files_;
    SheetOf sheetOf_;
    std::map<std::string, AtlasBuilder> sheets_;
};

class JobList {
  public:
    using Run = std::function<void(Output&, const Context&)>;

    void add(std::string name, Run run) { jobs_.push_back({std::move(name), std::move(run)}); }
    // A single picture `name` of w × h units drawn by `draw`.
    void picture(const std::string& name, int w, int h, std::function<void(Canvas&)> draw,
                 int supersample = 4);
    struct PlainPicture {
        const char* name;
        int w, h;
        void (*draw)(Canvas&);
    };
    // Many such pictures, each drawn by a plain function.
    void pictures(std::initializer_list<PlainPicture> specs);

    struct Job {
        std::string name;
        Run run;
    };
    const std::vector<Job>& jobs() const { return jobs_; }

  private:
    std::vector<Job> jobs_;
};

using GroupPart = std::function<void(JobList&, const Context&)>;

// Adds one part of a group's jobs at static-initialisation time; a group may have many parts.
struct GroupRegistrar {
    GroupRegistrar(const char* group, GroupPart part);
};

// Packs some of a group's pictures into shared sheets, so the game draws them in few runs.
struct SheetPlanRegistrar {
    SheetPlanRegistrar(const char* group, SheetOf sheetOf);
};

std::vector<std::string> registeredGroups();

// Runs every job of `group` on `threads` threads into `dir`; throws with the failing job's
// name when one fails.
void runGroup(const std::string& group, const std::string& dir, const Context& context,
              unsigned threads);

}  // namespace artgen
