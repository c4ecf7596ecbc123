/*
 * Decodes image resources from the generated asset folder into RGBA pixels for tests.
 * generatedPicture first looks for a file of the picture's own and otherwise searches the group's
 * sheets, where atlasRegions finds the place and cut copies it out. The resource table, the
 * decoded sheets and the finished pictures are function statics that live until the program ends.
 * The mutex in generatedPicture guards both picture caches.
 */
#include "GeneratedPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <mutex>
#include <regex>
#include <stdexcept>

#include "text/Resources.h"

namespace arttest {

namespace {

const text::Resources& resources() {
    // Reads all the listed files at the first call; if that throws, the next call tries again.
    static const text::Resources r = text::Resources::fromGeneratedDir(FARM_GEN_DIR);
    return r;
}

GeneratedPicture decode(const std::string& resource) {
    // SDL reads straight from this span, whose bytes stay alive in the static table. The final 1
    // makes IMG_Load_RW close the stream, also on failure.
    text::Bytes bytes = resources().get(resource);
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) {
        throw std::runtime_error(resource + ": " + IMG_GetError());
    }
    // RGBA32 lays the bytes out in memory as r, g, b, a on either byte order, which the copy below
    // relies on.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    GeneratedPicture p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        // Rows are pitch bytes apart, which can be more than width * 4.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = row + x * 4;
            p.pixels[static_cast<size_t>(y) * p.width + x] = {px[0], px[1], px[2], px[3]};
        }
    }
    return p;
}

// A picture packed into one of the group's shared sheets, cut from it; throws when no sheet
// holds it. Each sheet is decoded once (callers hold the cache's lock).
GeneratedPicture fromSheet(const std::string& group, const std::string& name) {
    static std::map<std::string, GeneratedPicture> sheets;
    const std::string prefix = group + "/" + group + "_sheet_";
    for (const std::string& resource : resources().names(prefix)) {
        const std::string xmlEnd = "_xml.xml";
        if (resource.size() < xmlEnd.size() ||
            resource.compare(resource.size() - xmlEnd.size(), xmlEnd.size(), xmlEnd) != 0) {
            continue;
        }
        // For the group world, world/world_sheet_1_xml.xml gives world_sheet_1_xml here, since
        // atlasRegions adds the folder and the extension back. The matching picture is
        // world/world_sheet_1_txt.png.
        const std::string xmlName =
            resource.substr(group.size() + 1, resource.size() - group.size() - 1 - 4);
        const auto regions = atlasRegions(group, xmlName);
        if (const auto region = regions.find(name); region != regions.end()) {
            const std::string sheet =
                resource.substr(0, resource.size() - xmlEnd.size()) + "_txt.png";
            auto decoded = sheets.find(sheet);
            if (decoded == sheets.end()) {
                decoded = sheets.emplace(sheet, decode(sheet)).first;
            }
            return cut(decoded->second, region->second);
        }
    }
    throw std::runtime_error(group + "/" + name + ": neither a picture nor in a sheet");
}

}  // namespace

const GeneratedPicture& generatedPicture(const std::string& group, const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, GeneratedPicture> cache;
    std::lock_guard<std::mutex> lock(mutex);
    const std::string resource = group + "/" + name + ".png";
    auto it = cache.find(resource);
    if (it == cache.end()) {
        // Map nodes do not move, so references returned earlier survive this insertion. A throw
        // from decode or fromSheet comes before the insertion and leaves no entry behind.
        it = cache
                 .emplace(resource, resources().contains(resource) ? decode(resource)
                                                                   : fromSheet(group, name))
                 .first;
    }
    return it->second;
}

std::map<std::string, AtlasRegion> atlasRegions(const std::string& group,
                                                const std::string& xmlName) {
    const std::string xml = resources().text(group + "/" + xmlName + ".xml");
    // The attributes must stand in this order with single spaces; elements written otherwise are
    // passed over without an error.
    const std::regex sub(
        "<SubTexture name=\"([^\"]+)\" x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" "
        "height=\"(\\d+)\"");
    std::map<std::string, AtlasRegion> out;
    for (std::sregex_iterator it(xml.begin(), xml.end(), sub), end; it != end; ++it) {
        const auto& m = *it;
        out[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
    return out;
}

// Places outside the sheet read as transparent, so a region reaching past the edge still gives w *
// h pixels. They are pushed row by row, the order GeneratedPicture::at indexes.
GeneratedPicture cut(const GeneratedPicture& sheet, const AtlasRegion& region) {
    GeneratedPicture part;
    part.width = region.w;
    part.height = region.h;
    for (int y = 0; y < region.h; ++y) {
        for (int x = 0; x < region.w; ++x) {
            part.pixels.push_back(sheet.at(region.x + x, region.y + y));
        }
    }
    return part;
}

}  // namespace arttest
