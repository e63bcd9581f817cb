// The text renderer of both backends: DejaVu Sans found through fontconfig,
// rasterised by SDL2_ttf and blended into a canvas by our own code, so that
// the same text gives the same pixels with or without a display.
#include "platform/Error.h"
#include "platform/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

namespace {

// The face every label uses, as fontconfig names it.
constexpr const char* FontPattern = "DejaVu Sans:style=Book";
// 8 points at 96 dots per inch: an em of 11 pixels.
constexpr int FontPoints = 8;
constexpr unsigned FontDpi = 96;

// The file fontconfig picks for the pattern; empty when it knows no font at all.
std::string FindFontFile() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FontPattern));
    if (pattern == nullptr) {
        return {};
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// One colour channel of the glyph blended over the canvas, rounded to nearest.
int BlendChannel(int glyph, int below, int alpha) {
    return (glyph * alpha + below * (255 - alpha) + 127) / 255;
}

class TtfTextRenderer : public TextRenderer {
public:
    TtfTextRenderer() {
        if (TTF_Init() != 0) {
            throw Error(std::string("SDL_ttf kann nicht gestartet werden: ") + TTF_GetError());
        }
        const std::string file = FindFontFile();
        if (file.empty()) {
            TTF_Quit();
            throw Error(std::string("Keine Schrift gefunden für \"") + FontPattern + "\"");
        }
        m_font = TTF_OpenFontDPI(file.c_str(), FontPoints, FontDpi, FontDpi);
        if (m_font == nullptr) {
            const std::string reason = TTF_GetError();
            TTF_Quit();
            throw Error("Schrift " + file + " kann nicht geladen werden: " + reason);
        }
        // Fixed settings, so that no library default changes the pixels.
        TTF_SetFontStyle(m_font, TTF_STYLE_NORMAL);
        TTF_SetFontHinting(m_font, TTF_HINTING_NORMAL);
        TTF_SetFontKerning(m_font, 1);
    }

    ~TtfTextRenderer() override {
        TTF_CloseFont(m_font);
        TTF_Quit();
    }

    TtfTextRenderer(const TtfTextRenderer&) = delete;
    TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

    TextSize Measure(const std::string& utf8) override {
        TextSize size{0, TTF_FontHeight(m_font)};
        if (!utf8.empty()) {
            int width = 0;
            int height = 0;
            if (TTF_SizeUTF8(m_font, utf8.c_str(), &width, &height) == 0) {
                size.Width = width;
            }
        }
        return size;
    }

    void Draw(Canvas& canvas, int x, int y, const std::string& utf8, Color colour) override {
        if (utf8.empty()) {
            return;
        }
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(m_font, utf8.c_str(), white);
        if (glyphs == nullptr) {
            return; // Text without any visible width renders nothing.
        }
        Blend(canvas, x, y, *glyphs, colour);
        SDL_FreeSurface(glyphs);
    }

private:
    // Blends the coverage (alpha) of the rendered text onto the canvas in the
    // wanted colour; pixels the canvas may not change are left to its clip.
    static void Blend(Canvas& canvas, int x, int y, SDL_Surface& glyphs, Color colour) {
        SDL_LockSurface(&glyphs);
        const SDL_PixelFormat* format = glyphs.format;
        for (int row = 0; row < glyphs.h; ++row) {
            const auto* pixels =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs.pixels) +
                                                static_cast<std::ptrdiff_t>(row) * glyphs.pitch);
            for (int column = 0; column < glyphs.w; ++column) {
                Uint8 r = 0;
                Uint8 g = 0;
                Uint8 b = 0;
                Uint8 alpha = 0;
                SDL_GetRGBA(pixels[column], format, &r, &g, &b, &alpha);
                if (alpha == 0) {
                    continue;
                }
                const Color below = canvas.Pixel(x + column, y + row);
                canvas.SetPixel(x + column, y + row,
                                Rgb(BlendChannel(RedOf(colour), RedOf(below), alpha),
                                    BlendChannel(GreenOf(colour), GreenOf(below), alpha),
                                    BlendChannel(BlueOf(colour), BlueOf(below), alpha)));
            }
        }
        SDL_UnlockSurface(&glyphs);
    }

    TTF_Font* m_font = nullptr;
};

} // namespace

std::unique_ptr<TextRenderer> CreateTextRenderer() {
    return std::make_unique<TtfTextRenderer>();
}

} // namespace platform
