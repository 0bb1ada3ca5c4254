#pragma once
// TextMeasure: how wide a line of text is in the game's font (SDL_ttf, the font of fonts.json that
// the window draws with), for laying text out in lines before it is drawn: the text component
// breaks lines only where the text has '\n'. It needs no window, so headless runs lay text out as
// the window does. Without a font (nothing is drawn then) it estimates half the size a character.
//
//   engine::TextMeasure measure(world().settings().assets_dir);
//   const float w = measure.width("Well done!", text.font_size, text.bold);  // canvas units

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class FontLibrary;

class TextMeasure {
public:
    explicit TextMeasure(const std::filesystem::path& assets_dir);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // The width of one line (no '\n') in canvas units, at a font size in canvas units, as drawn at
    // the canvas's own scale. Drawn at another window scale, glyphs are hinted at another pixel
    // size and the width may differ by a few hundredths.
    float width(std::string_view line, float font_size, bool bold);

private:
    std::unique_ptr<FontLibrary> m_fonts;
};

}  // namespace engine
