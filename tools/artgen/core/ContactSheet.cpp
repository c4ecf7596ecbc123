/*
 * Sorts a group's pictures into families and draws each family as a captioned grid, then runs the
 * extra sheet callbacks registered for that group. writeContactSheets takes the file list from the
 * manifest, reads the XML files to learn which PNGs are atlases, and only then can assign families
 * and call writeSheet. The callbacks live in one table shared by the process, filled by
 * SheetExtraRegistrar, and must be registered before the sheets are written.
 */
#include "core/ContactSheet.h"

#include "core/ReviewPicture.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace artgen {

namespace {

// A function-local static is built on first use, so a registrar constructed during static
// initialisation finds the table ready whatever the order of the source files.
std::map<std::string, std::vector<SheetExtra>>& extras() {
    static std::map<std::string, std::vector<SheetExtra>> table;
    return table;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The family a picture is shown with: its first word, icons and atlases apart.
std::string familyOf(const std::string& name, bool isAtlas) {
    if (isAtlas) {
        return "atlases";
    }
    // Without an underscore find gives npos and the whole name is the family. The icon test
    // precedes the fence test, so a fence's icon goes to building_icons.
    std::string first = name.substr(0, name.find('_'));
    if (name.find("_icon_txt") != std::string::npos) {
        return first + "_icons";
    }
    if (name.rfind("building_fence", 0) == 0) {
        return "building_fence";
    }
    return first;
}

void checker(cairo_t* cr, int w, int h) {
    for (int y = 0; y < h; y += 8) {
        for (int x = 0; x < w; x += 8) {
            // Tiles are drawn whole and may pass w and h; the caller's clip trims them.
            double v = ((x / 8 + y / 8) % 2) ? 0.78 : 0.9;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 8, 8);
            cairo_fill(cr);
        }
    }
}

void writeSheet(const std::string& path,
                const std::vector<std::pair<std::string, std::string>>& items, int maxSide) {
    const int cell = maxSide + 16;
    const int label = 14;
    // For 20 pictures of side 256, a cell is 272 pixels, 2400 / 272 gives 8 columns and the
    // rounded-up row count is 3. The lower bound of 1 keeps the divisions by columns valid when a
    // cell is wider than 2400.
    const int columns = std::max(1, std::min<int>(items.size(), 2400 / cell));
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    ReviewPicture sheet(columns * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (size_t i = 0; i < items.size(); ++i) {
        int cx = static_cast<int>(i % columns) * cell;
        int cy = static_cast<int>(i / columns) * (cell + label);
        Surface pic = readPng(items[i].second);
        int w = cairo_image_surface_get_width(pic.get());
        int h = cairo_image_surface_get_height(pic.get());
        // Shrinks but doesn't enlarge: at maxSide 256 a 512x128 picture is drawn at 256x64, while
        // a 32x32 one keeps its size.
        double scale = std::min(1.0, double(maxSide) / std::max(w, h));
        cairo_save(cr);
        cairo_translate(cr, cx + 8, cy + 8);
        cairo_rectangle(cr, 0, 0, w * scale, h * scale);
        // Limits the checkered ground to the picture's own area. The restore below lifts both clip
        // and scale, which would otherwise apply to the caption.
        cairo_clip(cr);
        checker(cr, maxSide, maxSide);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pic.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, cx + 8, cy + cell + 6);
        std::string caption = items[i].first + " " + std::to_string(w) + "x" + std::to_string(h);
        cairo_show_text(cr, caption.c_str());
    }
    sheet.write(path);
}

}  // namespace

SheetExtraRegistrar::SheetExtraRegistrar(const char* group, SheetExtra extra) {
    extras()[group].push_back(std::move(extra));
}

void writeContactSheets(const std::string& group, const std::string& inDir,
                        const std::string& outDir, const Context& context) {
    std::filesystem::create_directories(outDir);
    std::ifstream manifest(inDir + "/manifest.tsv");
    if (!manifest) {
        throw std::runtime_error(inDir + "/manifest.tsv: cannot read");
    }
    std::vector<std::string> files;
    std::string line;
    while (std::getline(manifest, line)) {
        // The path is what follows the first tab. On a line without a tab, npos + 1 wraps to 0 and
        // the whole line is taken.
        files.push_back(line.substr(line.find('\t') + 1));
    }
    // Atlas images are the ones a region file names.
    std::set<std::string> atlasImages;
    for (const std::string& path : files) {
        if (endsWith(path, ".xml")) {
            std::ifstream xml(path);
            std::string text((std::istreambuf_iterator<char>(xml)),
                             std::istreambuf_iterator<char>());
            size_t at = text.find("imagePath=\"");
            if (at != std::string::npos) {
                // Skips the 11 characters of the search text to reach the value, which runs to the
                // next quote. It is later compared with a bare file name, so a value with a
                // directory in it would not match.
                at += 11;
                atlasImages.insert(text.substr(at, text.find('"', at) - at));
            }
        }
    }
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> families;
    for (const std::string& path : files) {
        if (!endsWith(path, ".png")) {
            continue;
        }
        std::string name = std::filesystem::path(path).stem().string();
        bool isAtlas = atlasImages.count(name + ".png") > 0;
        families[familyOf(name, isAtlas)].push_back({name, path});
    }
    for (const auto& [family, items] : families) {
        writeSheet(outDir + "/" + group + "_" + family + ".png", items,
                   family == "atlases" ? 1024 : 256);
    }
    // Runs in registration order after the family sheets; a group with no extras gets an empty
    // list here.
    for (const SheetExtra& extra : extras()[group]) {
        extra(inDir, outDir, context);
    }
}

}  // namespace artgen
