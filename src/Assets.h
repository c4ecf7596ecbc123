#pragma once
// The registry of the game's pictures and its font: every picture is embedded and known by a
// fixed name; textures are made on first request and kept for the whole run.

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "farm/Point.h"
#include "platform/Bitmap.h"
#include "platform/TextRenderer.h"
#include "scene/Texture.h"
#include "text/Resources.h"

class Assets {
  public:
    // The font of every game text; its character map is the glyph code.
    static constexpr std::string_view FONT_NAME = platform::GLYPH_CODE_FONT;

    // Every registered picture name, by group.
    static const std::vector<std::string>& names();
    static bool isRegistered(std::string_view name);

    // The same texture on every call; throws naming a name that is not registered.
    static scene::TexturePtr getTexture(std::string_view name);
    // A fresh copy of the picture's pixels, decoded anew, owned by the caller.
    static platform::Bitmap getBitmap(std::string_view name);
    // Width and height in pixels, read without decoding.
    static farm::Point imageSize(std::string_view name);

    // One line per picture, atlas region, sound and font of `from` (the embedded files), for
    // checking content without reading code. False when a registered picture or sound is
    // missing (its line says "missing").
    static bool listAssets(std::ostream& out, const text::Resources& from);

    static void reset();

  private:
    // The embedded resource that holds a registered picture.
    static std::string resourceName(std::string_view name);

    static std::map<std::string, scene::TexturePtr, std::less<>> cache;
};
