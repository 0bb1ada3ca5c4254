#pragma once
// FontLibrary: the game's font and its rendered texts, for one SDL_Renderer.
//
// The game's font ships in assets/fonts/ (DejaVu Sans, with its licence); assets/fonts.json
// names the files (a regular and a bold list, first existing file wins; relative paths are under
// the assets folder, absolute ones are taken as they are). It is read at the first text drawn. Without any font the
// game runs on without text, after one error line. Fonts are opened per pixel size (and style) and kept while texts
// are made with them: each open size holds about 100 KB of FreeType and HarfBuzz state, so at most k_max_fonts
// stay open (the least recently used closes first) and drop_unused_since() closes those a scene that is gone
// used. Rendered texts are textures kept while they are drawn. Texts not drawn in a frame stay for a while (a
// popup that comes back), at most k_keep_frames frames and k_idle_pixels pixels of them; the least recently
// drawn go first. A text that changes every frame (a score, a frame counter) therefore costs a
// few textures, not one per frame, and the map node and texture of a text that went are used
// again for the next new one (the texture when it has the same size), so such a frame allocates
// nothing in the library. Textures belong to the renderer: destroy the library before the
// renderer. Main thread only.
//
//   fonts.json: {"regular": ["fonts/DejaVuSans.ttf"], "bold": ["fonts/DejaVuSans-Bold.ttf"]}

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/components/text.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A text rendered white (tinted when drawn), lines aligned among themselves.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // pixels
    int height = 0;
};

class FontLibrary {
public:
    static constexpr int k_keep_frames = 300;            // an undrawn text's texture lives this many frames
    static constexpr long long k_idle_pixels = 1 << 16;  // undrawn texts kept: 256 KB of RGBA
    static constexpr std::size_t k_spare_texts = 2;      // gone texts kept for their node and texture
    static constexpr std::size_t k_max_fonts = 8;        // open sizes; a scene uses two to four

    FontLibrary(SDL_Renderer* renderer, std::filesystem::path assets_dir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False once it is known that no font can be used (after one error line).
    bool available();
    // The font at a pixel size (1..1024), bold or regular; null without a font.
    TTF_Font* font(int pixel_size, bool bold);
    // `text` rendered at a pixel size; lines split at '\n'. Null for an empty text or no font.
    // The pointer stays valid until end_frame().
    const TextTexture* text(std::string_view text, int pixel_size, bool bold, TextAlign align);

    // Called once per drawn frame: forgets texts not drawn for k_keep_frames frames, and the least
    // recently drawn ones beyond k_idle_pixels.
    void end_frame();
    // Destroys every text texture (the renderer lost its textures); fonts stay open.
    void clear_textures();
    // A mark of the frames so far, and: forgets the texts not drawn and closes the fonts not used
    // since `mark` (what a scene that is gone showed). A font that cannot be opened stays
    // remembered, so it is not tried again.
    std::uint64_t use_mark() const { return m_frame; }
    void drop_unused_since(std::uint64_t mark);
    std::size_t text_count() const { return m_texts.size(); }
    std::size_t open_font_count() const;
    const std::filesystem::path& regular_file() const { return m_regular; }
    const std::filesystem::path& bold_file() const { return m_bold; }

private:
    struct Key {
        std::string text;
        int pixel_size;
        bool bold;
        TextAlign align;
    };
    struct KeyView {
        std::string_view text;
        int pixel_size;
        bool bold;
        TextAlign align;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.pixel_size != b.pixel_size) return a.pixel_size < b.pixel_size;
            if (a.bold != b.bold) return a.bold < b.bold;
            if (a.align != b.align) return a.align < b.align;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        TextTexture texture;
        std::uint64_t last_frame = 0;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: it cannot be opened at this size
        std::uint64_t last_frame = 0;
        std::uint64_t last_use = 0;  // of m_font_uses: the order of use within a frame too
    };
    using Fonts = std::map<std::pair<int, bool>, OpenFont>;

    using Texts = std::map<Key, Entry, KeyLess>;

    void find_fonts();
    // Takes a text out of the map; its node (and texture) may serve the next new text.
    Texts::iterator retire(Texts::iterator it);
    // A node for a new text: a spare one, with a texture of this size when there is one.
    Texts::node_type spare_node(int width, int height);
    static const TextTexture* texture_of(Texts::iterator it);
    // Closes the least recently used open font while more than `keep` are open.
    void close_fonts_beyond(std::size_t keep);

    SDL_Renderer* m_renderer;
    std::filesystem::path m_assets;
    bool m_ttf_ready = false;
    bool m_searched = false;
    std::filesystem::path m_regular;
    std::filesystem::path m_bold;  // empty: the regular font is emboldened
    Fonts m_fonts;
    Texts m_texts;
    std::vector<Texts::node_type> m_spare;  // at most k_spare_texts
    std::string m_line;                     // the text being rendered, NUL-terminated for SDL_ttf
    std::uint64_t m_frame = 0;
    std::uint64_t m_font_uses = 0;
};

}  // namespace engine
