// Writes the embedded level texts: the forbidden area (every cell whose centre lies in the
// river's water or beyond the ground picture's top, right or bottom edge) and the first farm,
// copied from assets/levels/ after checking that none of its anchors stands on a forbidden cell.
//
// levelgen <assets/levels folder> <output folder>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "RiverBand.h"

namespace {

constexpr int GRID = 150;
constexpr double GROUND_WIDTH = 6000, GROUND_HEIGHT = 2300;

// A cell's centre: its point is the top corner of a 64 × 32 diamond.
struct Centre {
    double x, y;
};
Centre centreOf(int column, int row) {
    return {32.0 * (row - column + 84), 16.0 * (column + row - 84) + 16};
}

bool forbidden(int column, int row) {
    const Centre c = centreOf(column, row);
    // The left edge stays open: the level-0 rule that looks nine cells to the left would
    // otherwise close a 576-unit strip along it.
    const bool offGround = c.y < 0 || c.y > GROUND_HEIGHT || c.x > GROUND_WIDTH;
    return offGround || river::isWater(c.x, c.y);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, ';'))
        out.push_back(field);
    return out;
}

// Strips comment lines (starting with '#') and line breaks: the game reads one ';' list.
std::string groundText(const std::string& source) {
    std::istringstream in(source);
    std::string line, out;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        out += line;
    }
    return out;
}

void checkFirstFarm(const std::string& text) {
    const std::vector<std::string> f = fields(text);
    constexpr std::size_t HEAD = 4, RECORD = 10;
    if (f.size() < HEAD || (f.size() - HEAD) % RECORD != 0)
        throw std::runtime_error("the first farm must hold 4 camera fields and 10 per record");
    for (std::size_t i = HEAD; i < f.size(); i += RECORD) {
        const int column = std::stoi(f[i]), row = std::stoi(f[i + 1]);
        if (column < 0 || column >= GRID || row < 0 || row >= GRID)
            throw std::runtime_error("first farm record outside the grid at field " +
                                     std::to_string(i));
        if (forbidden(column, row))
            throw std::runtime_error("first farm anchor on a forbidden cell: " + f[i] + ", " +
                                     f[i + 1]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: levelgen <assets/levels folder> <output folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path source = argv[1], out = std::filesystem::absolute(argv[2]);
        std::filesystem::create_directories(out);

        std::string area;
        for (int column = 0; column < GRID; ++column) {
            for (int row = 0; row < GRID; ++row) {
                if (forbidden(column, row))
                    area += std::to_string(column) + ";" + std::to_string(row) + ";";
            }
        }
        writeFile(out / "forbidden_area.txt", area);

        const std::string farm = groundText(readFile(source / "initial_farm.txt"));
        checkFirstFarm(farm);
        writeFile(out / "initial_farm.txt", farm);

        writeFile(out / "manifest.tsv",
                  "levels/forbidden_area.txt\t" + (out / "forbidden_area.txt").string() + "\n" +
                      "levels/initial_farm.txt\t" + (out / "initial_farm.txt").string() + "\n");
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
