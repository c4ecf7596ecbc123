/*
 * Queues named pictures, lays them out in rows on one sheet and reports where each landed. add
 * fills the queue, pack copies the pictures and records their regions, and xml turns those regions
 * into text, so before pack it yields an atlas with no entries. pack leaves the queue as it was
 * and can be run again with another size, replacing the earlier regions. When it throws for lack
 * of room, the regions hold just the pictures placed so far, still unsorted.
 */
#include "core/Atlas.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>

namespace artgen {

void AtlasBuilder::add(const std::string& name, Image picture) {
    entries_.push_back({name, std::move(picture)});
}

namespace {
// Works outwards one ring at a time. Rows above and below are copied from the region's own edge
// rows; the columns then copy the neighbour one pixel further in, over a y range that includes the
// new rows, so a margin of 1 fills the corners too.
void extrude(Image& sheet, const Region& r, int margin) {
    for (int m = 1; m <= margin; ++m) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            if (r.y - m >= 0) {
                std::copy_n(sheet.at(x, r.y), 4, sheet.at(x, r.y - m));
            }
            if (r.y + r.height - 1 + m < sheet.height) {
                std::copy_n(sheet.at(x, r.y + r.height - 1), 4,
                            sheet.at(x, r.y + r.height - 1 + m));
            }
        }
        for (int y = r.y - m; y < r.y + r.height + m; ++y) {
            if (y < 0 || y >= sheet.height) {
                continue;
            }
            if (r.x - m >= 0) {
                std::copy_n(sheet.at(r.x - m + 1, y), 4, sheet.at(r.x - m, y));
            }
            if (r.x + r.width - 1 + m < sheet.width) {
                std::copy_n(sheet.at(r.x + r.width - 2 + m, y), 4,
                            sheet.at(r.x + r.width - 1 + m, y));
            }
        }
    }
}
}  // namespace

Image AtlasBuilder::pack(int sheetWidth, int sheetHeight, int gutter) {
    std::set<std::string> names;
    for (const Entry& e : entries_) {
        if (!names.insert(e.name).second) {
            throw std::runtime_error("atlas region named twice: " + e.name);
        }
    }
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, leaving the queue in place. Stability keeps pictures of equal height in the
    // order they were added, so the same input gives the same sheet.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return entries_[a].picture.height > entries_[b].picture.height;
    });
    Image sheet(sheetWidth, sheetHeight);
    regions_.clear();
    int x = gutter, y = gutter, shelf = 0;
    for (size_t i : order) {
        const Image& p = entries_[i].picture;
        // With a 64 wide sheet and gutter 2, a 30 wide picture sits at x 2 and the next would
        // start at 34; 34 + 30 + 2 is 66, so it opens a new shelf.
        if (x + p.width + gutter > sheetWidth) {
            x = gutter;
            y += shelf + gutter;
            shelf = 0;
        }
        if (p.width + 2 * gutter > sheetWidth || y + p.height + gutter > sheetHeight) {
            throw std::runtime_error("atlas of " + std::to_string(sheetWidth) + "x" +
                                     std::to_string(sheetHeight) + " has no room for " +
                                     entries_[i].name);
        }
        sheet.paste(p, x, y);
        Region r{entries_[i].name, x, y, p.width, p.height};
        // Half the gutter per side lets neighbours' borders meet without overlapping: gutter 2
        // gives one pixel, gutter 1 gives none.
        extrude(sheet, r, gutter / 2);
        regions_.push_back(r);
        x += p.width + gutter;
        shelf = std::max(shelf, p.height);
    }
    std::sort(regions_.begin(), regions_.end(),
              [](const Region& a, const Region& b) { return a.name < b.name; });
    return sheet;
}

std::string AtlasBuilder::xml(const std::string& imagePath) const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << imagePath
        << "\">\n";
    for (const Region& r : regions_) {
        out << "  <SubTexture name=\"" << r.name << "\" x=\"" << r.x << "\" y=\"" << r.y
            << "\" width=\"" << r.width << "\" height=\"" << r.height << "\"/>\n";
    }
    out << "</TextureAtlas>\n";
    return out.str();
}

}  // namespace artgen
