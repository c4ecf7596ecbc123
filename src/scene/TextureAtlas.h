#pragma once
// Named regions of one texture, read from the atlas XML:
// <TextureAtlas imagePath="a.png"><SubTexture name="n" x="" y="" width="" height=""
// frameX="" frameY="" frameWidth="" frameHeight=""/>...</TextureAtlas> (frame optional).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Texture.h"

namespace scene {

class TextureAtlas {
  public:
    // Throws std::runtime_error naming the atlas (and the region) for malformed XML, a
    // missing or bad attribute, or a region outside the texture.
    TextureAtlas(TexturePtr texture, std::string_view xml, std::string name = "atlas");

    const std::string& name() const { return name_; }
    const std::string& imagePath() const { return imagePath_; }
    const TexturePtr& texture() const { return texture_; }

    // Throws std::out_of_range naming the region and the atlas when it is missing.
    TexturePtr getTexture(std::string_view name) const;
    // nullptr when missing.
    TexturePtr findTexture(std::string_view name) const;
    // Regions whose names start with `prefix`, sorted by name (animation frames).
    std::vector<TexturePtr> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;

  private:
    std::string name_;
    std::string imagePath_;
    TexturePtr texture_;
    std::map<std::string, TexturePtr, std::less<>> regions_;
};

}  // namespace scene
