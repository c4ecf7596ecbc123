#pragma once
// The first screen after the splash and the way back into the farm: a landscape with drifting
// clouds and turning rays, the play button, and the settings button that slides the settings
// panel down in place of the logo. Keeps its own pictures, made on first request.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "farm/hud/mainmenu/SettingsScreen.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

namespace farm {

class MainMenu : public scene::Sprite {
  public:
    static constexpr std::array<std::string_view, 18> PICTURES = {
        "background_txt",  "border_txt",  "ray_txt",     "glow_txt",         "btn_play_txt",
        "btn_setting_txt", "logo_txt",    "bahador_txt", "gholam_txt",       "sohrab_txt",
        "cloud_1_txt",     "cloud_2_txt", "cloud_3_txt", "setting_back_txt", "off_txt",
        "on_txt",          "btn_off_txt", "btn_on_txt"};
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 1;
    static constexpr float RAY_TURN = 0.0005f;
    static constexpr float CLOUD_STEP = 0.1f;
    static constexpr float CLOUD_MARGIN = 300;
    static constexpr float TOP_Y = 30;

    static std::shared_ptr<MainMenu> create();
    // The menu built last, or nullptr.
    static std::shared_ptr<MainMenu> instance();

    // The same texture for a name until `dispose` empties the cache; throws for a name that
    // is not one of the menu's pictures.
    static scene::TexturePtr getTexture(std::string_view name);
    // The embedded file of a menu picture.
    static std::string resourceName(std::string_view name);

    // Into the farm: at once when it exists, otherwise after the fade to black.
    void goToGame();
    void dispose() override;

    bool settingIsDisplayed = false;
    float minX() const { return min_; }
    float maxX() const { return max_; }
    const scene::ButtonPtr& playButton() const { return play_; }
    const scene::ButtonPtr& settingButton() const { return setting_; }
    const std::shared_ptr<SettingsScreen>& settings() const { return settings_; }
    const scene::ImagePtr& logo() const { return logo_; }
    const std::shared_ptr<scene::Sprite>& rays() const { return rays_; }
    const std::array<scene::ImagePtr, 3>& clouds() const { return clouds_; }
    const std::shared_ptr<scene::Quad>& blackout() const { return blackout_; }

    static void reset();

  private:
    void build();
    void everyFrame();
    void onSettingButton();
    void onPlayButton();

    scene::ImagePtr background_;
    std::array<scene::ImagePtr, 3> clouds_;
    scene::ImagePtr logo_;
    std::shared_ptr<SettingsScreen> settings_;
    std::shared_ptr<scene::Sprite> rays_;
    scene::ButtonPtr play_;
    scene::ButtonPtr setting_;
    std::shared_ptr<scene::Quad> blackout_;
    float min_ = 0, max_ = 0;

    static std::map<std::string, scene::TexturePtr, std::less<>> textures_;
    static std::weak_ptr<MainMenu> instance_;
};

}  // namespace farm
