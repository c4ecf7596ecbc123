/*
 * Parses atlas XML once, in the constructor, into a map from region name to a Texture that shares
 * the sheet's picture. Any bad entry throws, so an atlas that exists is complete. Lookups
 * afterwards only read the map, whose sorted order is what makes the prefix searches work.
 */
#include "scene/TextureAtlas.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <stdexcept>

namespace scene {

namespace {

// Reads one numeric attribute of a region. The fallback covers only an absent attribute; one that
// is present but empty or malformed throws even when it is optional.
float number(const pugi::xml_node& node, const char* attribute, const std::string& atlas,
             const std::string& region, bool required, float fallback = 0) {
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a) {
        if (required)
            throw std::runtime_error("atlas " + atlas + ": region '" + region + "' lacks " +
                                     attribute);
        return fallback;
    }
    const char* text = a.value();
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    // The whole value must be a number: "12px" stops at 'p' and is refused, and an empty value
    // leaves end at text.
    if (end == text || *end != '\0')
        throw std::runtime_error("atlas " + atlas + ": region '" + region + "' has a bad " +
                                 attribute + " \"" + text + "\"");
    return v;
}

}  // namespace

TextureAtlas::TextureAtlas(TexturePtr texture, std::string_view xml, std::string name)
    : name_(std::move(name)), texture_(std::move(texture)) {
    if (!texture_)
        throw std::invalid_argument("atlas " + name_ + ": no texture");
    pugi::xml_document doc;
    // load_buffer parses its own copy, so the caller's XML need not outlive this call.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw std::runtime_error("atlas " + name_ + ": malformed XML: " + parsed.description() +
                                 " at offset " + std::to_string(parsed.offset));
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root)
        throw std::runtime_error("atlas " + name_ + ": no TextureAtlas element");
    imagePath_ = root.attribute("imagePath").value();
    for (const pugi::xml_node sub : root.children("SubTexture")) {
        const std::string region = sub.attribute("name").value();
        if (region.empty())
            throw std::runtime_error("atlas " + name_ + ": a SubTexture without a name");
        // Checked explicitly because emplace would silently keep the first region and drop the
        // second.
        if (regions_.contains(region))
            throw std::runtime_error("atlas " + name_ + ": region '" + region + "' appears twice");
        const Rect rect{
            number(sub, "x", name_, region, true), number(sub, "y", name_, region, true),
            number(sub, "width", name_, region, true), number(sub, "height", name_, region, true)};
        std::optional<Rect> frame;
        // Either size attribute marks the region as trimmed, and then both are required. The
        // offsets default to 0, and offsets without a size are ignored.
        if (sub.attribute("frameWidth") || sub.attribute("frameHeight"))
            frame = Rect{number(sub, "frameX", name_, region, false),
                         number(sub, "frameY", name_, region, false),
                         number(sub, "frameWidth", name_, region, true),
                         number(sub, "frameHeight", name_, region, true)};
        try {
            regions_.emplace(region, Texture::fromRegion(texture_, rect, frame, region));
        } catch (const std::invalid_argument& e) {
            // Turned into the runtime_error used for other faults in the XML, with the atlas name
            // put in front of the region's message.
            throw std::runtime_error("atlas " + name_ + ": " + e.what());
        }
    }
}

TexturePtr TextureAtlas::getTexture(std::string_view name) const {
    if (auto t = findTexture(name))
        return t;
    throw std::out_of_range("atlas " + name_ + " has no region '" + std::string(name) + "'");
}

TexturePtr TextureAtlas::findTexture(std::string_view name) const {
    // The map's transparent comparison accepts a string_view, so no temporary string is built for
    // a lookup.
    const auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<TexturePtr> out;
    // Names sharing a prefix sit next to each other in the map, so the walk starts at the first
    // candidate and stops at the first mismatch. Order is by character, so "walk10" comes before
    // "walk2"; frame numbers need leading zeros to play in sequence. An empty prefix returns every
    // region.
    for (auto it = regions_.lower_bound(prefix);
         it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

// Walks the map exactly as getTextures does, so for the same prefix the name at an index belongs
// to the texture at that index.
std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = regions_.lower_bound(prefix);
         it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace scene
