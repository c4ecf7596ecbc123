#pragma once
// Lines of text drawn with SDL_ttf from the embedded fonts. GLYPH_CODE_FONT draws the glyph
// code as stored, one presentation form per code unit, glyph by glyph from left to right; the
// device fonts draw Unicode text, split into direction runs and shaped, Persian in Vazirmatn
// and everything else in DejaVu Sans. The resources must outlive the renderer: fonts read
// them in place.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "platform/TextRenderer.h"
#include "text/GlyphTable.h"

namespace platform::sdl {

class TtfTextRenderer final : public TextRenderer {
  public:
    // Without a glyph table the game's own is read from the resources on first use.
    explicit TtfTextRenderer(const text::Resources& resources,
                             const text::GlyphTable* glyphs = nullptr);
    ~TtfTextRenderer() override;
    TtfTextRenderer(const TtfTextRenderer&) = delete;
    TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

    // Another name that draws like DEVICE_FONT_NAMES.
    void addDeviceFont(std::string name);

    bool hasFont(std::string_view name) const override;
    LineMetrics measure(std::u16string_view line, const TextStyle& style) override;
    Bitmap renderLine(std::u16string_view line, const TextStyle& style) override;

  private:
    enum class Direction { Default, RightToLeft };
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    // A stretch of one line shaped and drawn with one font object, as UTF-8.
    struct Piece {
        TTF_Font* font;
        std::string utf8;
        int width = 0;
    };
    // One glyph drawn on its own, so that no font feature can merge it with its neighbours;
    // left and top place the glyph's own picture in the line's.
    struct Glyph {
        TTF_Font* font;
        char32_t code;
        int left = 0;
        int top = 0;
    };
    struct Layout {
        std::vector<Piece> pieces;  // side by side from the left edge
        std::vector<Glyph> glyphs;
        LineMetrics metrics;
        std::vector<TTF_Font*> lineFonts;  // the fonts whose heights make the line's
    };

    Layout layout(std::u16string_view line, const TextStyle& style);
    void layoutGlyphCode(std::u16string_view line, const TextStyle& style, Layout& out);
    void layoutUnicode(std::u16string_view line, const TextStyle& style, Layout& out);
    static std::string_view persianFile(bool bold);
    TTF_Font* font(std::string_view file, int pixels, Direction direction);
    const text::GlyphTable& glyphs();

    const text::Resources& resources_;
    const text::GlyphTable* glyphs_;
    std::optional<text::GlyphTable> ownGlyphs_;
    std::set<std::string, std::less<>> deviceFonts_;
    std::map<std::tuple<std::string, int, Direction>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

}  // namespace platform::sdl
