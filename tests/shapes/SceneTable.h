#pragma once
// One scene description (the farm's `at F scene FILE.tsv`) read back as rows.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace shapes {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    Box intersected(const Box& o) const;
    bool contains(const Box& o) const;
};

struct SceneRow {
    int order = 0;
    int depth = 0;
    std::string path;  // Kind#name/Kind/...
    std::string kind;
    std::string texture;
    bool touchable = false;
    Box bounds;
    Box ink;
    float fit = 1;
    std::string text;
};

// Throws std::runtime_error "<source>:<line>: <what is wrong>" for a malformed table.
std::vector<SceneRow> readSceneTable(std::istream& in, const std::string& source);
std::vector<SceneRow> readSceneTable(const std::filesystem::path& file);

}  // namespace shapes
