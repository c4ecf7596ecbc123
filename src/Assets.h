#pragma once
// The registry of the game's pictures and its font: every picture is embedded and known by a
// fixed name; textures are made on first request and kept for the whole run. The pictures of the
// building layer come as regions of a few shared sheets, so the painter draws them in few runs.

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "farm/Point.h"
#include "platform/Bitmap.h"
#include "platform/TextRenderer.h"
#include "scene/Texture.h"
#include "scene/TextureAtlas.h"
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
    // A copy of the picture's pixels, owned by the caller; the picture is decoded once and its
    // pixels kept for later calls (only pictures that pixel tests need are ever asked for).
    static platform::Bitmap getBitmap(std::string_view name);
    // A texture of its own that keeps its pixels, for pixel-exact tests; made once per name.
    static scene::TexturePtr getTextureWithPixels(std::string_view name);
    // Width and height in pixels, read without decoding.
    static farm::Point imageSize(std::string_view name);

    // One line per picture, atlas region, sound and font of `from` (the embedded files), for
    // checking content without reading code. False when a registered picture or sound is
    // missing (its line says "missing").
    static bool listAssets(std::ostream& out, const text::Resources& from);

    // The river's sixteen pieces ("1" to "16"), loaded once.
    static const scene::TextureAtlas& riverSheet();
    // The frames and pieces of the animated props, on the registry's "prop_animation_txt".
    static const scene::TextureAtlas& animationSheet();
    // The sixty avatar faces ("1" to "60"), described by `AvatarMenu_avatarsXml`, loaded once.
    static const scene::TextureAtlas& avatarSheet();
    // A walking figure's frames ("abbas", "gholam", ...), loaded once per character.
    static const scene::TextureAtlas& characterAtlas(std::string_view character);
    // An embedded level text ("initial_farm.txt"); throws naming a file that is not embedded.
    static std::u16string levelText(std::string_view file);

    // Starts decoding the world's shared picture sheets on threads of their own, so that a farm
    // about to open finds them ready when it is first drawn.
    static void decodeWorldSheetsAhead();

    static void reset();

  private:
    // The embedded resource that holds a registered picture.
    static std::string resourceName(std::string_view name);
    // The shared sheet a registered picture is packed into, or null for a picture of its own;
    // throws naming a name that is not registered.
    static const scene::TextureAtlas* packedSheet(std::string_view name);
    // Reads the shared sheets' region files once.
    static void loadSharedSheets();

    static std::map<std::string, scene::TexturePtr, std::less<>> cache;
    static std::map<std::string, scene::TexturePtr, std::less<>> pixelCache;
    static std::map<std::string, platform::Bitmap, std::less<>> bitmapCache;
    static std::map<std::string, std::unique_ptr<scene::TextureAtlas>, std::less<>> atlasCache;
    // Packed picture name to its sheet (held in atlasCache), filled on first use.
    static std::optional<std::map<std::string, const scene::TextureAtlas*, std::less<>>> sheetIndex;
};
