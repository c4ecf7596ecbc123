// Tiles the screenshots the screen-shape runs left into one labelled sheet per shape, for a
// person to look over.
//   contact_sheet RUNS_FOLDER OUT_FOLDER
// RUNS_FOLDER holds one folder per shape, each with the runs' folders of PNG screenshots;
// OUT_FOLDER gets SHAPE.png for each shape.
#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int TILE_WIDTH = 320;
constexpr int COLUMNS = 5;
constexpr int GAP = 8;
constexpr int LABEL = 20;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A picture is left out when the folder it sits in directly is named "storage"; the names of
// folders further up are not looked at.
std::vector<fs::path> screenshotsOf(const fs::path& shape) {
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(shape)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png" &&
            entry.path().parent_path().filename() != "storage")
            pictures.push_back(entry.path());
    }
    // Directory iteration comes in no specified order, so without the sort the tiles could change
    // places between invocations.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// Writes the sheet of `shape`; false when it has no readable screenshot.
bool writeSheet(const fs::path& shape, const fs::path& out) {
    std::vector<Surface> tiles;
    std::vector<std::string> labels;
    int tileHeight = 0;
    for (const fs::path& picture : screenshotsOf(shape)) {
        // cairo hands back a surface object even when the file cannot be read, so the status has
        // to be asked for instead of testing for null. A bad picture is skipped and the others
        // still make a sheet.
        Surface s(cairo_image_surface_create_from_png(picture.c_str()), &cairo_surface_destroy);
        if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "contact_sheet: cannot read " << picture << "\n";
            continue;
        }
        const int w = cairo_image_surface_get_width(s.get());
        const int h = cairo_image_surface_get_height(s.get());
        // The tallest scaled screenshot sets the height of all rows: 960 x 540 gives 540 * 320 /
        // 960 = 180. The max with 1 keeps a zero width from dividing.
        tileHeight = std::max(tileHeight, h * TILE_WIDTH / std::max(w, 1));
        // Labels and tiles grow together, after the skip above, so one index serves both. The
        // label is the path below the shape's folder, without ".png".
        labels.push_back(fs::relative(picture, shape).replace_extension().string());
        tiles.push_back(std::move(s));
    }
    if (tiles.empty())
        return false;
    const int count = static_cast<int>(tiles.size());
    // Rounds up so that a part-filled last row gets its space: 11 tiles give (11 + 4) / 5 = 3
    // rows.
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    const int width = COLUMNS * (TILE_WIDTH + GAP) + GAP;
    // A title strip comes first, then for each row a tile, its label and a gap. Three rows of
    // 180-high tiles need 20 + 8 + 3 * 208 + 8 = 660.
    const int height = LABEL + GAP + rows * (tileHeight + LABEL + GAP) + GAP;
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                  &cairo_surface_destroy);
    Context cr(cairo_create(sheet.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.15, 0.15, 0.15);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), 14);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_move_to(cr.get(), GAP, LABEL);
    cairo_show_text(cr.get(), shape.filename().c_str());
    for (int i = 0; i < count; ++i) {
        // Tiles fill rows from left to right. Tile 7 is in column 2 of row 1, so x is 8 + 2 * 328
        // = 664 and, with 180-high tiles, y is 28 + 208 = 236.
        const double x = GAP + (i % COLUMNS) * (TILE_WIDTH + GAP);
        const double y = LABEL + GAP + (i / COLUMNS) * (tileHeight + LABEL + GAP);
        cairo_t* c = cr.get();
        const double scale =
            static_cast<double>(TILE_WIDTH) / cairo_image_surface_get_width(tiles[i].get());
        // The shift and scale must end with this tile: otherwise they would pile up from tile to
        // tile and the label would be scaled too.
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_scale(c, scale, scale);
        cairo_set_source_surface(c, tiles[i].get(), 0, 0);
        // The filter belongs to the current source pattern, so it can only be set once the picture
        // is the source.
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
        cairo_paint(c);
        cairo_restore(c);
        cairo_set_source_rgb(c, 1, 1, 1);
        // The baseline lies 15 below this tile's own scaled bottom, so a tile shorter than its row
        // keeps its label close.
        cairo_move_to(c, x, y + cairo_image_surface_get_height(tiles[i].get()) * scale + 15);
        cairo_show_text(c, labels[i].c_str());
    }
    cairo_surface_flush(sheet.get());
    if (cairo_surface_write_to_png(sheet.get(), out.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "contact_sheet: cannot write " << out << "\n";
        return false;
    }
    std::cout << out.string() << ": " << count << " screenshots\n";
    return true;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when no sheet was written and 0 when at least one was.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: contact_sheet RUNS_FOLDER OUT_FOLDER\n";
        return 2;
    }
    const fs::path runs = argv[1], out = argv[2];
    // With an error code, a folder that cannot be made does not throw here; writing the first
    // sheet into it then fails and is reported there.
    std::error_code ec;
    fs::create_directories(out, ec);
    std::vector<fs::path> shapes;
    if (fs::is_directory(runs, ec)) {
        for (const auto& entry : fs::directory_iterator(runs)) {
            if (entry.is_directory())
                shapes.push_back(entry.path());
        }
    }
    std::sort(shapes.begin(), shapes.end());
    int written = 0;
    for (const fs::path& shape : shapes)
        written += writeSheet(shape, out / (shape.filename().string() + ".png")) ? 1 : 0;
    if (written == 0) {
        std::cerr << "contact_sheet: no screenshots under " << runs
                  << " (run the screen-shape tests first)\n";
        return 1;
    }
    return 0;
}
