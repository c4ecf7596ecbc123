// The interface pictures: every one at the size its screen lays out, the avatar atlas and frame
// in step, and the pictures whose pixels the code relies on (arrow tip, masks, switch signs).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GeneratedPicture.h"
#include "text/Resources.h"

namespace {

using Picture = arttest::GeneratedPicture;
using arttest::Rgba;

// The registry is built on the first call and kept for the rest of the run, so the reference stays
// valid in whichever test asks for it.
const text::Resources& resources() {
    static const text::Resources r = text::Resources::fromGeneratedDir(FARM_GEN_DIR);
    return r;
}

// Names go in without folder or ".png". Callers keep the returned reference, and the frame test
// holds two at once, so a picture must outlive later loads.
const Picture& load(const std::string& name) {
    return arttest::generatedPicture("ui", name);
}

// A coarse look of a square block: its mean colour in a 4 × 4 grid.
std::array<double, 48> signature(const Picture& p, int x0, int y0, int size) {
    // Sixteen cells of three channels: the mean of channel ch in a cell ends up at cell * 3 + ch.
    std::array<double, 48> sig{};
    std::array<int, 16> count{};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing spreads the pixels evenly: for size 68, x 16 gives 64 /
            // 68 = 0 and x 17 gives 1, so each cell is 17 wide. For size 100 it is 25 wide, which
            // makes blocks of both sizes comparable.
            int cell = (y * 4 / size) * 4 + x * 4 / size;
            const Rgba px = p.at(x0 + x, y0 + y);
            const uint8_t channels[3] = {px.r, px.g, px.b};
            for (int ch = 0; ch < 3; ++ch) {
                // Weighting by alpha makes a clear pixel count as black, whatever colour is stored
                // under it.
                sig[cell * 3 + ch] += channels[ch] * px.a / 255.0;
            }
            ++count[cell];
        }
    }
    for (int i = 0; i < 48; ++i) {
        // The size must be at least 4; with fewer pixels a side some cells would stay empty and
        // this would divide by zero.
        sig[i] /= count[i / 3];
    }
    return sig;
}

// Squared distance without the root: it is only compared with other distances, and the order is
// the same.
double distance(const std::array<double, 48>& a, const std::array<double, 48>& b) {
    double d = 0;
    for (int i = 0; i < 48; ++i) {
        d += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return d;
}

using Region = arttest::AtlasRegion;

// Keys are turned into numbers so that iteration runs 1, 2, 3 and not "1", "10", "11" as text
// would. A name that doesn't start with a number makes stoi throw, and two names with the same
// number merge into one entry, which the callers' check for 60 entries would reveal.
std::map<int, Region> avatarRegions() {
    std::map<int, Region> out;
    for (const auto& [name, region] : arttest::atlasRegions("ui", "hud_avatars_txt")) {
        out[std::stoi(name)] = region;
    }
    return out;
}

TEST(UiPictures, EveryInterfacePictureExistsAtTheSizeItsScreenLaysOut) {
    const struct {
        const char* name;
        int w, h;
    } table[] = {
        {"hud_character_notification_txt", 40, 48},
        {"hud_build_btn_txt", 120, 120},
        {"hud_return_btn", 120, 120},
        {"hud_hq_txt", 100, 70},
        {"hud_infobox_txt", 400, 160},
        {"hud_avatar_txt", 100, 100},
        {"hud_avatars_txt", 1024, 1024},
        {"hud_avatars_back_btn_txt", 68, 68},
        {"hud_avatars_home_btn_txt", 68, 68},
        {"hud_avatars_frame_txt", 924, 708},
        {"hud_avatars_pattern_txt", 32, 32},
        {"hud_avatar_back", 104, 104},
        {"hud_build_border_top_txt", 1060, 200},
        {"hud_build_border_bottom_txt", 1060, 80},
        {"hud_build_edit_btn_txt", 120, 80},
        {"hud_build_back_btn_txt", 120, 64},
        {"hud_build_tab_overlay1_txt", 82, 100},
        {"hud_build_tab_overlay2_txt", 82, 100},
        {"hud_build_tab_overlay3_txt", 82, 103},
        {"hud_lock_txt", 96, 112},
        {"hud_coin_txt", 32, 32},
        {"hud_rainbow_txt", 32, 32},
        {"hud_dialog_bar_txt", 960, 240},
        {"hud_dialog_bar_border_txt", 960, 60},
        {"hud_dialog_fullscreen_txt", 960, 720},
        {"hud_question_box_txt", 480, 300},
        {"hud_btn_yes_txt", 85, 70},
        {"hud_btn_no_txt", 85, 70},
        {"hud_infobox_progress_mask_txt", 256, 32},
        {"hud_sidebar_back_txt", 310, 720},
        {"hud_sidebar_crop_name_txt", 230, 34},
        {"hud_sidebar_crop_info_txt", 96, 131},
        {"hud_sidebar_progress_mask_txt", 199, 16},
        {"hud_sidebar_rainbow_btn_txt", 66, 60},
        {"hud_cancel_btn_txt", 64, 64},
        // Narrower than the 56 the gaps allow, so that its bob stays clear of the neighbours.
        {"hud_arrow_txt", 44, 40},
        {"hud_accept_btn_txt", 64, 64},
        {"hud_flip_btn_txt", 64, 64},
        {"hud_gorw_nitification_txt", 64, 72},
        {"hud_xp_yield_notification_txt", 64, 72},
        {"hud_gold_yield_notification_txt", 64, 72},
        {"hud_xp_txt", 32, 32},
        {"hud_level_up_nitification_txt", 640, 540},
        {"hud_btn_name_accept_txt", 80, 60},
        {"hud_text_input_back_txt", 180, 60},
        {"background_txt", 1560, 720},
        {"border_txt", 1560, 70},
        {"ray_txt", 900, 240},
        {"glow_txt", 512, 512},
        {"btn_play_txt", 240, 120},
        {"btn_setting_txt", 120, 120},
        {"logo_txt", 600, 300},
        {"sohrab_txt", 260, 420},
        {"gholam_txt", 240, 220},
        {"bahador_txt", 260, 420},
        {"cloud_1_txt", 300, 150},
        {"cloud_2_txt", 240, 120},
        {"cloud_3_txt", 180, 90},
        {"setting_back_txt", 480, 480},
        {"on_txt", 195, 48},
        {"off_txt", 195, 48},
        {"btn_on_txt", 195, 52},
        {"btn_off_txt", 195, 52},
        {"splash_boot_logo", 512, 512},
        {"splash_logo", 512, 512},
        {"window_icon", 128, 128},
    };
    std::set<std::string> hud;
    for (const auto& t : table) {
        const Picture& p = load(t.name);
        EXPECT_EQ(p.width, t.w) << t.name;
        EXPECT_EQ(p.height, t.h) << t.name;
        // rfind with position 0 can match only at the start, so this is a prefix test. Pictures
        // without the prefix are checked for size alone.
        if (std::string(t.name).rfind("hud_", 0) == 0) {
            hud.insert(t.name);
        }
    }
    // The group draws exactly the registry's interface names, no stray or missing one.
    std::set<std::string> drawn;
    for (const std::string& n : resources().names("ui/hud_")) {
        // The length test comes first because size() - 4 would wrap round for a shorter name.
        // Entries that aren't pictures are passed over.
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) {
            // Drops the 3 characters of "ui/" and the 4 of ".png": "ui/hud_hq_txt.png" has 17
            // characters, so 10 are kept from position 3, giving "hud_hq_txt".
            drawn.insert(n.substr(3, n.size() - 7));
        }
    }
    EXPECT_EQ(drawn, hud);
}

TEST(UiPictures, AvatarAtlasHoldsSixtyDistinctFacesNamedOneToSixty) {
    const std::map<int, Region> regions = avatarRegions();
    // This must stop the test on failure, since begin() and rbegin() below can't be read on an
    // empty map. Sixty different whole numbers with first 1 and last 60 leave no gap between them.
    ASSERT_EQ(regions.size(), 60u);
    EXPECT_EQ(regions.begin()->first, 1);
    EXPECT_EQ(regions.rbegin()->first, 60);
    const Picture& sheet = load("hud_avatars_txt");
    std::set<std::string> faces;
    for (const auto& [n, r] : regions) {
        EXPECT_EQ(r.w, 100) << n;
        EXPECT_EQ(r.h, 100) << n;
        // The bounds are asserted, not just expected, so that no pixel outside the sheet is read
        // below.
        ASSERT_LE(r.x + r.w, sheet.width) << n;
        ASSERT_LE(r.y + r.h, sheet.height) << n;
        // The raw RGBA bytes of the face, 40000 for a 100 × 100 region. A std::string may hold
        // zero bytes, so the set compares whole blocks exactly, and a difference in a single pixel
        // makes two faces distinct.
        std::string block;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                const Rgba px = sheet.at(x, y);
                block += {char(px.r), char(px.g), char(px.b), char(px.a)};
            }
        }
        faces.insert(block);
    }
    EXPECT_EQ(faces.size(), 60u) << "two avatars are the same picture";
}

// Cell n of the frame (row order, skipping the three empty cells) shows avatar "n".
TEST(UiPictures, FrameShowsEachAtlasFaceUnderItsOwnCell) {
    const std::map<int, Region> regions = avatarRegions();
    ASSERT_EQ(regions.size(), 60u);
    const Picture& sheet = load("hud_avatars_txt");
    const Picture& frame = load("hud_avatars_frame_txt");
    std::vector<std::array<double, 48>> atlas;
    for (const auto& [n, r] : regions) {
        // Regions come in number order, so index i holds the look of avatar i + 1.
        atlas.push_back(signature(sheet, r.x, r.y, 100));
    }
    int number = 0;
    for (int row = 0; row < 7; ++row) {
        for (int c = 0; c < 9; ++c) {
            // Of the 7 × 9 = 63 places, both ends of the first row and the end of the last row are
            // empty, leaving 60.
            bool empty = (row == 0 && (c == 0 || c == 8)) || (row == 6 && c == 8);
            if (empty) {
                continue;
            }
            // Cells are 68 wide at a step of 85, so 17 pixels lie between neighbours. The last
            // column starts at 88 + 680 = 768 and the last row at 65 + 510 = 575, both well inside
            // the frame.
            const int x = 88 + 85 * c, y = 65 + 85 * row;
            EXPECT_EQ(frame.alpha(x + 34, y + 34), 255);
            std::array<double, 48> cell = signature(frame, x, y, 68);
            // The nearest atlas face wins, and a tie keeps the lower index. The cell needn't equal
            // the atlas face, as it is a smaller drawing; it must only be closer to its own face
            // than to the others.
            size_t best = 0;
            for (size_t i = 1; i < atlas.size(); ++i) {
                if (distance(cell, atlas[i]) < distance(cell, atlas[best])) {
                    best = i;
                }
            }
            // The number counts filled cells from 0: row 0 column 1 must match index 0, avatar
            // "1", and after the seven cells of that row, row 1 column 0 must match index 7,
            // avatar "8".
            EXPECT_EQ(best, size_t(number)) << "cell row " << row << " column " << c;
            ++number;
        }
    }
    EXPECT_EQ(number, 60);
}

TEST(UiPictures, ArrowPointsLeftWithItsTipAtTheLeftMiddle) {
    const Picture& arrow = load("hud_arrow_txt");
    // First and last row of column x with any ink, or -1 and -1 for a clear column.
    auto span = [&](int x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < arrow.height; ++y) {
            if (arrow.alpha(x, y) > 0) {
                bottom = y;
                top = top < 0 ? y : top;
            }
        }
        return std::pair<int, int>(top, bottom);
    };
    int tip = 0;
    // For a wholly clear picture the loop ends at the width, and the assertion below then stops
    // the test before span reads a column outside the picture.
    while (tip < arrow.width && span(tip).first < 0) {
        ++tip;
    }
    ASSERT_LE(tip, 2) << "the tip stands away from the left edge";
    EXPECT_GE(span(tip).first, 17);
    EXPECT_LE(span(tip).second, 23);
    // The head widens from the tip, and the tail is narrower than the head.
    const int head = span(24).second - span(24).first;
    const int tail = span(38).second - span(38).first;
    EXPECT_GT(head, 30);
    EXPECT_LT(tail, head);
    EXPECT_GT(tail, 0);
}

TEST(UiPictures, ProgressMasksRoundTheirBars) {
    const Picture& info = load("hud_infobox_progress_mask_txt");
    for (int x = 0; x < info.width; ++x) {
        for (int y = 0; y < info.height; ++y) {
            // The bar is 8 rows high, 12 to 19, centred in the 32 rows of the mask.
            bool inBar = y >= 12 && y < 20;
            if (!inBar) {
                // Asserting ends the test at the first bad pixel; otherwise a wrong mask could
                // report thousands of failures.
                ASSERT_EQ(info.alpha(x, y), 0) << "infobox mask at " << x << "," << y;
            } else if (x >= 4 && x < info.width - 4) {
                ASSERT_EQ(info.alpha(x, y), 255) << "infobox mask at " << x << "," << y;
            }
        }
    }
    // The loop leaves the 4 columns at each end of the bar unchecked, because rounding makes them
    // partly clear. Here two opposite corners must be less than half opaque, which allows for
    // smoothed edges.
    EXPECT_LT(info.alpha(0, 12), 128);
    EXPECT_LT(info.alpha(255, 19), 128);

    const Picture& side = load("hud_sidebar_progress_mask_txt");
    // This mask fills its whole height: opposite corners are clear, while the middle column is
    // opaque from the top row to the bottom one.
    EXPECT_EQ(side.alpha(0, 0), 0);
    EXPECT_EQ(side.alpha(198, 15), 0);
    EXPECT_EQ(side.alpha(99, 0), 255);
    EXPECT_EQ(side.alpha(99, 15), 255);
    EXPECT_EQ(side.alpha(8, 8), 255);
}

// The black slider covers the left half when on and the right half when off; the sign of each
// state must show in the other half.
TEST(UiPictures, SwitchSignsShowBesideTheSlider) {
    const struct {
        const char* name;
        // Left edges of the half that must be plain and of the half that must carry the sign.
        int plainX0, signX0;
    } table[] = {{"on_txt", 6, 99}, {"off_txt", 99, 6}};
    for (const auto& t : table) {
        const Picture& p = load(t.name);
        // The reference colour is taken from the middle of the plain half, and both halves are
        // measured against it.
        const Rgba track = p.at(t.plainX0 + 45, 24);
        auto marks = [&](int x0) {
            int n = 0;
            for (int y = 10; y < 38; ++y) {
                for (int x = x0 + 4; x < x0 + 86; ++x) {
                    const Rgba px = p.at(x, y);
                    // The sums bind tighter than the comparison, so n grows by one for each pixel
                    // whose three channel differences total more than 60. Smaller shifts, such as
                    // light shading, are ignored.
                    n += std::abs(px.r - track.r) + std::abs(px.g - track.g) +
                             std::abs(px.b - track.b) >
                         60;
                }
            }
            return n;
        };
        EXPECT_EQ(marks(t.plainX0), 0) << t.name;
        EXPECT_GT(marks(t.signX0), 50) << t.name;
    }
}

// Labels drawn by code need a solid, plain plate under them.
TEST(UiPictures, LabelsSitOnOpaquePlates) {
    const struct {
        const char* picture;
        int x, y, w, h;  // the label's box in the picture
    } table[] = {
        {"hud_level_up_nitification_txt", 170, 280, 300, 30},
        {"hud_level_up_nitification_txt", 170, 370, 300, 30},
        {"hud_level_up_nitification_txt", 170, 470, 300, 35},
        {"hud_question_box_txt", 40, 70, 400, 60},
        {"hud_question_box_txt", 40, 110, 400, 100},
        {"hud_sidebar_crop_name_txt", 125, 2, 100, 30},
        {"hud_sidebar_crop_name_txt", 5, 2, 100, 30},
        {"hud_sidebar_crop_info_txt", 41, 7, 40, 30},
        {"hud_sidebar_crop_info_txt", 41, 50, 40, 30},
        {"hud_sidebar_crop_info_txt", 41, 95, 40, 30},
        {"hud_text_input_back_txt", 15, 10, 150, 40},
        {"hud_infobox_txt", 121, 49, 80, 69},
        {"hud_infobox_txt", 235, 49, 100, 69},
    };
    for (const auto& t : table) {
        const Picture& p = load(t.picture);
        int holes = 0;
        for (int y = t.y; y < t.y + t.h; ++y) {
            for (int x = t.x; x < t.x + t.w; ++x) {
                // Even a slightly translucent pixel counts as a hole. Only opacity is measured
                // here, not colour.
                holes += p.alpha(x, y) < 255;
            }
        }
        EXPECT_EQ(holes, 0) << t.picture << " label at " << t.x << "," << t.y;
    }
}

// The panel carries a label on each control's row, right of the 195-wide control at x 27.
TEST(UiPictures, SettingsPanelCarriesALabelOnEachControlRow) {
    const Picture& p = load("setting_back_txt");
    const int centres[6] = {103, 178, 246, 307, 369, 429};
    for (int centre : centres) {
        int ink = 0;
        // Each band is 25 rows high and the closest centres, 369 and 429, are 60 apart, so ink
        // from one label can't count for another row.
        for (int y = centre - 12; y <= centre + 12; ++y) {
            // The control ends at 27 + 195 = 222, so a scan from 300 sees only the label side.
            for (int x = 300; x < 455; ++x) {
                const Rgba px = p.at(x, y);
                ink += px.r < 90 && px.g < 70 && px.b < 60;
            }
        }
        EXPECT_GT(ink, 40) << "row centred on " << centre;
    }
}

}  // namespace
