/*
 * Measures with the font opened at a whole pixel size, then scales the result back to the size
 * asked for; with no font, or when measuring fails, it estimates from the number of characters.
 */
#include "platform/backends/sdl/render/text_measure.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL_ttf.h>

#include "platform/backends/sdl/render/font_library.hpp"

namespace engine {

TextMeasure::TextMeasure(const std::filesystem::path& assets_dir)
    : m_fonts(std::make_unique<FontLibrary>(nullptr, assets_dir)) {}  // fonts only: it draws nothing

TextMeasure::~TextMeasure() = default;

float TextMeasure::width(std::string_view line, float font_size, bool bold) {
    const int pixels = std::clamp(static_cast<int>(std::lround(font_size)), 1, 1024);
    if (TTF_Font* font = m_fonts->font(pixels, bold)) {
        const std::string text(line);  // NUL-terminated for SDL_ttf
        int w = 0;
        // Size 20.4 opens the font at 20, so 100 measured pixels give 102.
        if (TTF_SizeUTF8(font, text.c_str(), &w, nullptr) == 0) return static_cast<float>(w) * font_size / pixels;
    }
    // UTF-8 continuation bytes (10xxxxxx) are skipped: a two-byte "é" counts once.
    const auto characters =
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return 0.5f * font_size * static_cast<float>(characters);
}

}  // namespace engine
