/*
 * Finds the game's embedded pictures, atlases and level texts by name, and keeps what it has
 * loaded in static caches. A registered picture is looked for first as a region of a shared world
 * sheet, and failing that as a PNG of its own under the picture folders. The sheets are read on
 * the first lookup that needs them, and an index from region name to sheet then answers later
 * ones. Textures, pixel-keeping textures and bitmaps have separate caches, and reset() empties
 * them together with the atlases and the index. The asset listing works on the resources passed to
 * it and leaves these caches alone.
 */
#include "Assets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>

#include "farm/GameError.h"
#include "farm/Sounds.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"
#include "farm/hud/mainmenu/MainMenu.h"
#include "platform/ImageDecoder.h"
#include "platform/Services.h"
#include "platform/SoundDuration.h"
#include "scene/TextureAtlas.h"
#include "text/UnicodeText.h"

using farm::BuildingsData;
using farm::CropsData;

std::map<std::string, scene::TexturePtr, std::less<>> Assets::cache;
// Holds two kinds of keys: registered picture names, and the resource paths of whole sheets, whose
// pixels the regions cut from them share.
std::map<std::string, scene::TexturePtr, std::less<>> Assets::pixelCache;
std::map<std::string, platform::Bitmap, std::less<>> Assets::bitmapCache;
// Owns the atlases. The unique_ptr keeps each atlas at a fixed address, so the references handed
// out and the pointers in sheetIndex stay valid until reset().
std::map<std::string, std::unique_ptr<scene::TextureAtlas>, std::less<>> Assets::atlasCache;
// Maps a region name to the shared sheet that holds it, without owning the sheet. An empty
// optional means the sheets have not been read yet, which differs from an index that was read and
// has no regions.
std::optional<std::map<std::string, const scene::TextureAtlas*, std::less<>>> Assets::sheetIndex;

namespace {

// The pictures come from the world and the interface art; the registry does not care which.
constexpr std::array<std::string_view, 2> PICTURE_FOLDERS = {"world/", "ui/"};

// Keep the sizes of these arrays equal to their entries: an extra entry does not compile, but a
// missing one leaves an empty name that buildNames() would register.
constexpr std::array<std::string_view, 2> PROP_EXTRAS = {"prop_animation_txt",
                                                         "prop_pond_frame_2_txt"};
constexpr std::array<std::string_view, 7> CHARACTERS = {"abbas", "bahador", "gholam", "jafar",
                                                        "ladan", "laleh",   "sohrab"};
// These strings are used letter for letter as region names and file stems, so a spelling can
// change here only together with the embedded art.
constexpr std::array<std::string_view, 45> INTERFACE = {"hud_character_notification_txt",
                                                        "hud_build_btn_txt",
                                                        "hud_return_btn",
                                                        "hud_hq_txt",
                                                        "hud_infobox_txt",
                                                        "hud_avatar_txt",
                                                        "hud_avatars_txt",
                                                        "hud_avatars_back_btn_txt",
                                                        "hud_avatars_home_btn_txt",
                                                        "hud_avatars_frame_txt",
                                                        "hud_avatars_pattern_txt",
                                                        "hud_avatar_back",
                                                        "hud_build_border_top_txt",
                                                        "hud_build_border_bottom_txt",
                                                        "hud_build_edit_btn_txt",
                                                        "hud_build_back_btn_txt",
                                                        "hud_build_tab_overlay1_txt",
                                                        "hud_build_tab_overlay2_txt",
                                                        "hud_build_tab_overlay3_txt",
                                                        "hud_lock_txt",
                                                        "hud_coin_txt",
                                                        "hud_rainbow_txt",
                                                        "hud_dialog_bar_txt",
                                                        "hud_dialog_bar_border_txt",
                                                        "hud_dialog_fullscreen_txt",
                                                        "hud_question_box_txt",
                                                        "hud_btn_yes_txt",
                                                        "hud_btn_no_txt",
                                                        "hud_infobox_progress_mask_txt",
                                                        "hud_sidebar_back_txt",
                                                        "hud_sidebar_crop_name_txt",
                                                        "hud_sidebar_crop_info_txt",
                                                        "hud_sidebar_progress_mask_txt",
                                                        "hud_sidebar_rainbow_btn_txt",
                                                        "hud_cancel_btn_txt",
                                                        "hud_arrow_txt",
                                                        "hud_accept_btn_txt",
                                                        "hud_flip_btn_txt",
                                                        "hud_gorw_nitification_txt",
                                                        "hud_xp_yield_notification_txt",
                                                        "hud_gold_yield_notification_txt",
                                                        "hud_xp_txt",
                                                        "hud_level_up_nitification_txt",
                                                        "hud_btn_name_accept_txt",
                                                        "hud_text_input_back_txt"};
constexpr std::array<std::string_view, 7> BACKGROUND = {
    "back_grass_1", "back_grass_2", "back_grass_3", "back_bush_1",
    "back_bush_2",  "back_bush_3",  "back_bush_4"};

// Builds the registry in a fixed order, which is also the order in which listAssets() prints the
// pictures.
std::vector<std::string> buildNames() {
    std::vector<std::string> names;
    // Building ids start at 1, and the upper bound is not itself an id used here. The garden seed
    // picture has no id in this loop and is slipped in right after the building numbered
    // NUM_BUILDINGS.
    for (std::int32_t id = 1; id < BuildingsData::TOTAL_NUM_BUILDINGS; ++id) {
        names.push_back(BuildingsData::getBuildingTextureName(id));
        if (id == BuildingsData::NUM_BUILDINGS)
            names.emplace_back("building_garden_seed_txt");
    }
    for (std::string_view fragment : BuildingsData::propsIconExceptionList) {
        names.push_back("prop_" + std::string(fragment) + "_icon_txt");
    }
    names.insert(names.end(), PROP_EXTRAS.begin(), PROP_EXTRAS.end());
    // Each crop adds four names: its icon and stages 0, 1 and 2. PAPITAL gets a stage 3 as well,
    // added after the loop.
    for (std::uint32_t crop = 0; crop < CropsData::NUM_CROPS; ++crop) {
        const auto id = static_cast<std::int32_t>(crop);
        names.push_back(CropsData::getCropIconTextureName(id));
        for (std::int32_t stage = 0; stage <= 2; ++stage) {
            names.push_back(CropsData::getCropStageTextureName(id, stage));
        }
    }
    names.push_back(CropsData::getCropStageTextureName(CropsData::PAPITAL, 3));
    for (std::string_view character : CHARACTERS) {
        names.push_back("char_" + std::string(character) + "_speech_txt");
    }
    names.insert(names.end(), INTERFACE.begin(), INTERFACE.end());
    names.insert(names.end(), BACKGROUND.begin(), BACKGROUND.end());
    names.emplace_back("debug_tile_txt");
    return names;
}

const text::Resources& resources() {
    return *platform::services().resources;
}

std::vector<std::uint8_t> copyOf(text::Bytes bytes) {
    return {bytes.begin(), bytes.end()};
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The embedded resource of a registered picture, from whichever art group made it.
std::optional<std::string> pictureResource(std::string_view name, const text::Resources& from) {
    // The folders are tried in order, so a name present in both resolves to the one under world/.
    for (std::string_view folder : PICTURE_FOLDERS) {
        std::string resource = std::string(folder) + std::string(name) + ".png";
        if (from.contains(resource))
            return resource;
    }
    return std::nullopt;
}

// The picture an atlas description names in its imagePath attribute, in the description's folder.
std::optional<std::string> atlasPicture(const std::string& xmlResource, const std::string& xml) {
    // A plain text search for the first imagePath, not an XML parse: the attribute must be written
    // with double quotes and no spaces around the equals sign.
    constexpr std::string_view ATTRIBUTE = "imagePath=\"";
    const std::size_t start = xml.find(ATTRIBUTE);
    if (start == std::string::npos)
        return std::nullopt;
    const std::size_t from = start + ATTRIBUTE.size();
    const std::size_t end = xml.find('"', from);
    if (end == std::string::npos)
        return std::nullopt;
    // The folder keeps its slash: "world/a.xml" naming "b.png" gives "world/b.png". A description
    // without a folder gives the bare picture name.
    const std::size_t slash = xmlResource.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : xmlResource.substr(0, slash + 1);
    return folder + xml.substr(from, end - from);
}

constexpr std::string_view WORLD_FOLDER = "world/";
constexpr std::string_view LEVEL_FOLDER = "levels/";
constexpr std::string_view SHEET_PREFIX = "world/world_sheet_";

// The shared sheets of `from`, each read as an atlas (its picture is decoded only when drawn),
// named by its region file.
std::vector<std::unique_ptr<scene::TextureAtlas>> sharedSheets(const text::Resources& from) {
    std::vector<std::unique_ptr<scene::TextureAtlas>> sheets;
    // The prefix also matches the sheets' PNG files, so anything that is not a description is
    // passed over.
    for (const std::string& resource : from.names(SHEET_PREFIX)) {
        if (!endsWith(resource, ".xml"))
            continue;
        const std::string xml = from.text(resource);
        const auto picture = atlasPicture(resource, xml);
        // A shared sheet without its picture is an error, because its regions could not be drawn.
        // The region listing in listAssets() merely skips such a description.
        if (!picture || !from.contains(*picture))
            throw farm::GameError("the picture sheet " + resource + " has no picture");
        // Both names matter later. getTextureWithPixels() uses the texture's name as a resource
        // path to load the picture again, and decodeWorldSheetsAhead() recognises shared sheets by
        // the path under which they are cached.
        sheets.push_back(std::make_unique<scene::TextureAtlas>(
            scene::Texture::fromPng(copyOf(from.get(*picture)), *picture), xml, resource));
    }
    return sheets;
}

// Formats with two fixed decimals, so 1.5 becomes "1.50" and the listing keeps one form for its
// durations.
std::string seconds(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << value;
    return text.str();
}

}  // namespace

// The list is built on the first call and kept for the life of the program; reset() does not touch
// it.
const std::vector<std::string>& Assets::names() {
    static const std::vector<std::string> all = buildNames();
    return all;
}

bool Assets::isRegistered(std::string_view name) {
    const auto& all = names();
    return std::find(all.begin(), all.end(), name) != all.end();
}

// Separates two failures: a name that is not in the registry, and a registered name whose PNG is
// in neither picture folder. A picture that exists only inside a shared sheet also ends in the
// second, so callers here ask packedSheet() first.
std::string Assets::resourceName(std::string_view name) {
    if (!isRegistered(name))
        throw farm::GameError("no picture registered as " + std::string(name));
    auto resource = pictureResource(name, resources());
    if (!resource)
        throw farm::GameError("the picture " + std::string(name) +
                              " is registered but not embedded");
    return *resource;
}

void Assets::loadSharedSheets() {
    if (sheetIndex)
        return;
    sheetIndex.emplace();
    for (auto& sheet : sharedSheets(resources())) {
        // emplace keeps an existing entry, so when two sheets hold a region of the same name, the
        // sheet read first wins.
        for (const std::string& region : sheet->getNames())
            sheetIndex->emplace(region, sheet.get());
        // The key is copied out before the sheet is moved into the cache. The move hands over
        // ownership but leaves the atlas where it is, so the pointers just put in the index remain
        // good.
        const std::string key = sheet->name();
        atlasCache.emplace(key, std::move(sheet));
    }
}

// Returns null for a registered picture that is in no shared sheet, which tells the caller to load
// its own PNG. An unregistered name throws, even if a sheet happens to have a region called that.
const scene::TextureAtlas* Assets::packedSheet(std::string_view name) {
    if (!isRegistered(name))
        throw farm::GameError("no picture registered as " + std::string(name));
    loadSharedSheets();
    const auto it = sheetIndex->find(name);
    return it == sheetIndex->end() ? nullptr : it->second;
}

scene::TexturePtr Assets::getTexture(std::string_view name) {
    // A hit needs no registry check, because a name enters this cache only after packedSheet() has
    // accepted it.
    if (const auto it = cache.find(name); it != cache.end())
        return it->second;
    const scene::TextureAtlas* sheet = packedSheet(name);
    auto texture = sheet ? sheet->getTexture(name)
                         : scene::Texture::fromPng(copyOf(resources().get(resourceName(name))),
                                                   std::string(name));
    cache.emplace(std::string(name), texture);
    return texture;
}

platform::Bitmap Assets::getBitmap(std::string_view name) {
    if (const auto it = bitmapCache.find(name); it != bitmapCache.end())
        return it->second;
    // A packed picture is cut from the sheet's pixel-keeping copy, so the sheet is decoded once
    // for both pixel uses.
    if (packedSheet(name))
        return bitmapCache.emplace(std::string(name), getTextureWithPixels(name)->regionPixels())
            .first->second;
    // A picture with its own file is decoded straight to a bitmap, without going through a texture
    // or pixelCache.
    const std::string resource = resourceName(name);
    return bitmapCache
        .emplace(std::string(name),
                 platform::imageDecoder().decode(resources().get(resource), resource))
        .first->second;
}

// Like getTexture(), but the result keeps its pixels in memory. The two kinds are cached apart, so
// a texture first loaded for drawing is not returned to a caller that needs to read pixels.
scene::TexturePtr Assets::getTextureWithPixels(std::string_view name) {
    if (const auto it = pixelCache.find(name); it != pixelCache.end())
        return it->second;
    const auto withPixels = [](const std::string& resource, std::string textureName) {
        return scene::Texture::fromPng(copyOf(resources().get(resource)), std::move(textureName),
                                       {.retainPixels = true});
    };
    const scene::TextureAtlas* sheet = packedSheet(name);
    scene::TexturePtr texture;
    if (!sheet) {
        texture = withPixels(resourceName(name), std::string(name));
    } else {
        // One pixel-keeping copy of the sheet serves every region of it.
        const std::string& picture = sheet->texture()->name();
        auto root = pixelCache.find(picture);
        // The first region wanted from a sheet loads the whole sheet again with its pixels kept;
        // later regions of that sheet find it under its path.
        if (root == pixelCache.end())
            root = pixelCache.emplace(picture, withPixels(picture, picture)).first;
        // The region's rectangle comes from the ordinary atlas and is applied to the pixel-keeping
        // copy. This works because both were made from the same PNG.
        texture = scene::Texture::fromRegion(root->second, sheet->getTexture(name)->region(), {},
                                             std::string(name));
    }
    pixelCache.emplace(std::string(name), texture);
    return texture;
}

// Loads its picture directly by path, so neither the registry nor the texture cache is involved.
// The cache key, the texture name and the atlas name are three different strings; lookups go by
// the key.
const scene::TextureAtlas& Assets::riverSheet() {
    constexpr std::string_view KEY = "back_sheet";
    if (const auto it = atlasCache.find(KEY); it != atlasCache.end())
        return *it->second;
    const std::string picture = std::string(WORLD_FOLDER) + "back_sheet_txt.png";
    auto atlas = std::make_unique<scene::TextureAtlas>(
        scene::Texture::fromPng(copyOf(resources().get(picture)), "back_sheet_txt"),
        resources().text(std::string(WORLD_FOLDER) + "back_sheet_xml.xml"), "back_sheet_xml");
    return *atlasCache.emplace(std::string(KEY), std::move(atlas)).first->second;
}

const scene::TextureAtlas& Assets::animationSheet() {
    constexpr std::string_view KEY = "animationXml";
    if (const auto it = atlasCache.find(KEY); it != atlasCache.end())
        return *it->second;
    // The picture comes through getTexture(), so the atlas and direct users of prop_animation_txt
    // share one cached texture. The name must therefore stay in the registry, here by way of
    // PROP_EXTRAS.
    auto atlas = std::make_unique<scene::TextureAtlas>(
        getTexture("prop_animation_txt"),
        resources().text(std::string(WORLD_FOLDER) + "animationXml.xml"), "animationXml");
    return *atlasCache.emplace(std::string(KEY), std::move(atlas)).first->second;
}

const scene::TextureAtlas& Assets::avatarSheet() {
    constexpr std::string_view KEY = "AvatarMenu_avatarsXml";
    if (const auto it = atlasCache.find(KEY); it != atlasCache.end())
        return *it->second;
    // The description sits next to the picture in ui/, but the atlas is cached under a key unlike
    // its file name. The picture goes through getTexture() and so must be registered.
    auto atlas = std::make_unique<scene::TextureAtlas>(getTexture("hud_avatars_txt"),
                                                       resources().text("ui/hud_avatars_txt.xml"),
                                                       std::string(KEY));
    return *atlasCache.emplace(std::string(KEY), std::move(atlas)).first->second;
}

// For "abbas" the cache key is "char_abbas" and the files are world/char_abbas.png and
// world/char_abbas.xml. The argument is not compared with CHARACTERS; having both files embedded
// is what makes a figure valid.
const scene::TextureAtlas& Assets::characterAtlas(std::string_view character) {
    const std::string stem = "char_" + std::string(character);
    if (const auto it = atlasCache.find(stem); it != atlasCache.end())
        return *it->second;
    const std::string path = std::string(WORLD_FOLDER) + stem;
    if (!resources().contains(path + ".png") || !resources().contains(path + ".xml"))
        throw farm::GameError("no walking figure embedded for " + std::string(character));
    auto atlas = std::make_unique<scene::TextureAtlas>(
        scene::Texture::fromPng(copyOf(resources().get(path + ".png")), stem),
        resources().text(path + ".xml"), stem);
    return *atlasCache.emplace(stem, std::move(atlas)).first->second;
}

std::u16string Assets::levelText(std::string_view file) {
    const std::string resource = std::string(LEVEL_FOLDER) + std::string(file);
    if (!resources().contains(resource))
        throw farm::GameError("no level text embedded as " + std::string(file));
    // Malformed UTF-8 is replaced rather than rejected, so a damaged byte does not by itself keep
    // a level from loading.
    return text::utf8ToUtf16(resources().text(resource), text::MalformedUtf8::Replace);
}

// Answers from the cheapest source at hand: a cached texture, then the region in a shared sheet,
// then the PNG's own size. It adds nothing to the texture cache, so asking for a size does not
// load a standalone picture.
farm::Point Assets::imageSize(std::string_view name) {
    if (const auto it = cache.find(name); it != cache.end()) {
        return {it->second->width(), it->second->height()};
    }
    if (const scene::TextureAtlas* sheet = packedSheet(name)) {
        const scene::TexturePtr region = sheet->getTexture(name);
        return {region->width(), region->height()};
    }
    const std::string resource = resourceName(name);
    const auto [width, height] = platform::pngSize(resources().get(resource), resource);
    return {static_cast<double>(width), static_cast<double>(height)};
}

// Prints one line for each expected asset and carries on after a missing one, so a single run
// shows all the gaps it can report; the result is false if there was one. It reads `from` instead
// of the running platform's resources, and builds its own sheets so that the caches stay
// unchanged. A shared sheet without a picture still throws.
bool Assets::listAssets(std::ostream& out, const text::Resources& from) {
    bool complete = true;
    const auto sheets = sharedSheets(from);
    for (const std::string& name : names()) {
        // Sheets are searched before single files, the same preference getTexture() has, so the
        // size printed belongs to the picture the game would use.
        const auto packed = std::find_if(sheets.begin(), sheets.end(), [&name](const auto& sheet) {
            return sheet->findTexture(name) != nullptr;
        });
        if (packed != sheets.end()) {
            const scene::TexturePtr region = (*packed)->getTexture(name);
            out << "picture " << name << ' ' << region->width() << 'x' << region->height() << '\n';
            continue;
        }
        const auto resource = pictureResource(name, from);
        if (!resource) {
            out << "picture " << name << " missing\n";
            complete = false;
            continue;
        }
        const auto [width, height] = platform::pngSize(from.get(*resource), *resource);
        out << "picture " << name << ' ' << width << 'x' << height << '\n';
    }
    // The main menu keeps its own pictures, outside the registry.
    for (std::string_view name : farm::MainMenu::PICTURES) {
        const std::string resource = farm::MainMenu::resourceName(name);
        if (!from.contains(resource)) {
            out << "menu picture " << name << " missing\n";
            complete = false;
            continue;
        }
        const auto [width, height] = platform::pngSize(from.get(resource), resource);
        out << "menu picture " << name << ' ' << width << 'x' << height << '\n';
    }
    // Goes through all atlas descriptions in the picture folders, the shared world sheets
    // included, so a packed picture appears both as a picture and as a region.
    for (std::string_view folder : PICTURE_FOLDERS) {
        for (const std::string& resource : from.names(folder)) {
            if (!endsWith(resource, ".xml"))
                continue;
            const std::string xml = from.text(resource);
            const auto picture = atlasPicture(resource, xml);
            // Not counted as missing: an XML file that names no embedded picture is not treated as
            // an atlas here.
            if (!picture || !from.contains(*picture))
                continue;
            // Cuts off the folder and the four characters of ".xml". For "ui/hud_avatars_txt.xml"
            // that is 22 - 3 - 4 = 15 characters, "hud_avatars_txt".
            const std::string atlasName =
                resource.substr(folder.size(), resource.size() - folder.size() - 4);
            const scene::TextureAtlas atlas(
                scene::Texture::fromPng(copyOf(from.get(*picture)), *picture), xml, atlasName);
            for (const std::string& region : atlas.getNames()) {
                const scene::TexturePtr texture = atlas.getTexture(region);
                out << "region " << atlasName << ' ' << region << ' ' << texture->width() << 'x'
                    << texture->height() << '\n';
            }
        }
    }
    for (const farm::Sounds::Entry& sound : farm::Sounds::catalogue) {
        const std::string resource = farm::Sounds::resourceName(sound.asset);
        if (!from.contains(resource)) {
            out << "sound " << sound.name << " missing\n";
            complete = false;
            continue;
        }
        out << "sound " << sound.name << ' '
            << seconds(platform::encodedDurationSeconds(from.get(resource))) << '\n';
    }
    // True only if each file in the list is embedded; an empty list counts as present.
    const auto embedded = [&from](const auto& files) {
        return std::all_of(files.begin(), files.end(),
                           [&from](std::string_view file) { return from.contains(file); });
    };
    const auto listFont = [&](std::string_view name, bool present) {
        out << "font " << name << (present ? "" : " missing") << '\n';
        complete = complete && present;
    };
    listFont(platform::GLYPH_CODE_FONT, embedded(platform::GLYPH_CODE_FONT_FILES));
    // The device fonts are checked against one common list of files, so a single absent file marks
    // all these names as missing.
    for (const std::string_view name : platform::DEVICE_FONT_NAMES)
        listFont(name, embedded(platform::DEVICE_FONT_FILES));
    return complete;
}

// Starts decoding the shared sheets before they are first drawn. The cache can also hold the
// river, animation, avatar and character atlases; their keys lack the sheet prefix, so they are
// left alone.
void Assets::decodeWorldSheetsAhead() {
    loadSharedSheets();
    for (const auto& [name, atlas] : atlasCache) {
        if (name.starts_with(SHEET_PREFIX))
            atlas->texture()->decodeAhead();
    }
}

// Afterwards atlas references obtained earlier are dangling and must be fetched again. The index
// has to go along with atlasCache, since it points into it; resetting the optional also makes the
// next lookup read the sheets anew.
void Assets::reset() {
    cache.clear();
    pixelCache.clear();
    bitmapCache.clear();
    atlasCache.clear();
    sheetIndex.reset();
}
