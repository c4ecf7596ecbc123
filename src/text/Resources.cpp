/*
 * Keeps a sorted map from name to byte span, so a lookup hands out a view and copies nothing. The
 * spans point either at memory supplied through the list constructor or at buffers that add stores
 * in owned_. fromGeneratedDir fills an empty object through add, one call per usable manifest
 * line.
 */
#include "text/Resources.h"

#include <fstream>
#include <stdexcept>

namespace text {

namespace {

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read resource file " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Resources::Resources(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) {
        // emplace keeps the first of two entries with the same name, whereas add replaces it. The
        // bytes are not copied, so the ranges must outlive this object.
        byName_.emplace(
            std::string(e.name),
            Bytes(e.range.begin, static_cast<std::size_t>(e.range.end - e.range.begin)));
    }
}

Resources Resources::fromGeneratedDir(const std::filesystem::path& genDir) {
    Resources r;
    if (!std::filesystem::is_directory(genDir)) {
        throw std::runtime_error("no generated asset folder " + genDir.string());
    }
    for (const auto& group : std::filesystem::directory_iterator(genDir)) {
        const auto manifest = group.path() / "manifest.tsv";
        if (!std::filesystem::exists(manifest))
            continue;
        std::ifstream in(manifest);
        std::string line;
        while (std::getline(in, line)) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            // The path after the tab is opened as written, so a relative one resolves against the
            // working directory, not genDir.
            r.add(line.substr(0, tab), readWholeFile(line.substr(tab + 1)));
        }
    }
    return r;
}

bool Resources::contains(std::string_view name) const {
    return byName_.find(name) != byName_.end();
}

Bytes Resources::get(std::string_view name) const {
    const auto it = byName_.find(name);
    if (it == byName_.end())
        throw std::runtime_error("no embedded resource named " + std::string(name));
    return it->second;
}

std::string Resources::text(std::string_view name) const {
    const Bytes b = get(name);
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

std::vector<std::string> Resources::names(std::string_view prefix) const {
    std::vector<std::string> out;
    // Names sharing a prefix are neighbours in the sorted map, so the first mismatch ends the
    // walk.
    for (auto it = byName_.lower_bound(prefix); it != byName_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0)
            break;
        out.push_back(it->first);
    }
    return out;
}

// The span points at the vector's heap buffer, which stays put while owned_ grows. Replacing a
// name leaves the old buffer in owned_, so spans handed out earlier stay valid.
void Resources::add(std::string name, std::vector<std::uint8_t> bytes) {
    auto data = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    byName_[std::move(name)] = Bytes(data->data(), data->size());
    owned_.push_back(std::move(data));
}

}  // namespace text
