/*
 * Turns the readable quest XML into the stored form by parsing it, replacing the text of every cue
 * and line in the tree with its glyph code, and saving the same tree, so all other elements keep
 * their content.
 */
#include "QuestEncoding.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

#include "Lines.h"
#include "QuestSource.h"
#include "Utf.h"

namespace questcheck {

namespace {

// Matches the two names at any depth and does not descend below a match. spokenText trims each
// line first, so indentation in the source never reaches the codec.
void encodeTexts(pugi::xml_node node, const glyphcode::GlyphCodec& codec) {
    for (auto child : node.children()) {
        const std::string_view name = child.name();
        if (name == "dialogCue" || name == "text") {
            const auto stored = codec.encode(spokenText(child.child_value()));
            child.text().set(storedFileText(stored).c_str());
        } else {
            encodeTexts(child, codec);
        }
    }
}

}  // namespace

std::string storedFileText(std::u16string_view stored) {
    std::string text;
    bool first = true;
    for (const auto line : glyphcode::splitLines(stored)) {
        // The word stands between lines only: lines A and B give "AnewlineB".
        if (!first)
            text += "newline";
        first = false;
        text += glyphcode::storedToUtf8(line);
    }
    return text;
}

std::string encodeQuestFile(std::string_view sourceXml, const glyphcode::GlyphCodec& codec) {
    pugi::xml_document document;
    if (!document.load_buffer(sourceXml.data(), sourceXml.size(), pugi::parse_default,
                              pugi::encoding_utf8))
        throw std::runtime_error("the quest source is not XML");
    encodeTexts(document, codec);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace questcheck
