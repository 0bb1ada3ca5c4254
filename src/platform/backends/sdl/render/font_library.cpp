/*
 * Renders strings to textures through SDL_ttf and caches both the textures and the open fonts.
 * text() looks a string up first; on a miss it takes a font from font(), which has the font files
 * searched for on first use, then renders a surface and uploads it, into a recycled texture where
 * one fits. m_frame is the shared clock: lookups stamp entries with it, end_frame() advances it
 * and retires old texts, and drop_unused_since() compares the stamps with an earlier mark. Retired
 * map nodes wait in m_spare until spare_node() hands them to a new text.
 */
#include "platform/backends/sdl/render/font_library.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A value that is not an array, or an item that is not a string, is passed over instead of
// throwing. The error_code overload makes a path that cannot be examined count as absent. An empty
// path means nothing was found.
std::filesystem::path first_existing(const nlohmann::json& list, const std::filesystem::path& assets) {
    if (!list.is_array()) return {};
    for (const auto& item : list) {
        if (!item.is_string()) continue;
        std::filesystem::path p = item.get<std::string>();
        if (p.is_relative()) p = assets / p;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

int wrapped_align(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

FontLibrary::FontLibrary(SDL_Renderer* renderer, std::filesystem::path assets_dir)
    : m_renderer(renderer), m_assets(std::move(assets_dir)) {
    m_spare.reserve(k_spare_texts);
}

FontLibrary::~FontLibrary() {
    clear_textures();
    // Fonts have to be closed while SDL_ttf is still initialised, so this comes before TTF_Quit().
    // Sizes remembered as null have nothing to close.
    for (auto& [key, open] : m_fonts)
        if (open.font) TTF_CloseFont(open.font);
    // SDL_ttf counts its initialisations, so a screenshot's library does not close the window's.
    if (m_ttf_ready) TTF_Quit();
}

void FontLibrary::find_fonts() {
    // Set before anything can fail: each early return below leaves it set, so available() does not
    // search and log the same error again for the next text.
    m_searched = true;
    if (TTF_Init() != 0) {
        spdlog::error("text: SDL_ttf cannot start ({}); the game runs without text", TTF_GetError());
        return;
    }
    m_ttf_ready = true;
    const std::filesystem::path list = m_assets / "fonts.json";
    std::ifstream in(list);
    if (!in) {
        spdlog::error("text: {} not found, so no font is known; the game runs without text", list.string());
        return;
    }
    try {
        const auto json = nlohmann::json::parse(in);
        // A missing key gives an empty array and so an empty path. A root that is not an object
        // makes value() throw, which ends in the same catch as a parse error.
        m_regular = first_existing(json.value("regular", nlohmann::json::array()), m_assets);
        m_bold = first_existing(json.value("bold", nlohmann::json::array()), m_assets);
    } catch (const std::exception& e) {
        spdlog::error("text: {} cannot be read ({}); the game runs without text", list.string(), e.what());
        return;
    }
    if (m_regular.empty() && !m_bold.empty()) m_regular = m_bold;
    if (m_regular.empty()) {
        spdlog::error(
            "text: none of the fonts listed in {} exists (is the assets folder complete?); "
            "the game runs without text",
            list.string());
        return;
    }
    spdlog::info("text: font {}, bold {}", m_regular.string(), m_bold.empty() ? "emboldened" : m_bold.string());
}

bool FontLibrary::available() {
    if (!m_searched) find_fonts();
    return m_ttf_ready && !m_regular.empty();
}

TTF_Font* FontLibrary::font(int pixel_size, bool bold) {
    if (!available()) return nullptr;
    // Clamped before the key is built, so sizes out of range share one entry: 0 and -5 both become
    // 1.
    pixel_size = std::clamp(pixel_size, 1, 1024);
    const auto key = std::make_pair(pixel_size, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.last_frame = m_frame;
        it->second.last_use = ++m_font_uses;
        return it->second.font;
    }
    // Room is made before opening: with 8 fonts open the limit passed is 7, so one closes and the
    // new one makes 8 again. This may close a font returned earlier, so a caller must not hold its
    // pointer across another call.
    close_fonts_beyond(k_max_fonts - 1);
    const std::filesystem::path& file = bold && !m_bold.empty() ? m_bold : m_regular;
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixel_size);
    if (!f) {
        // Remembered as null: the same size is not tried again every frame.
        spdlog::error("text: cannot open {} at {} px ({})", file.string(), pixel_size, TTF_GetError());
    } else if (bold && m_bold.empty()) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    m_fonts.emplace(key, OpenFont{f, m_frame, ++m_font_uses});
    return f;
}

std::size_t FontLibrary::open_font_count() const {
    return static_cast<std::size_t>(
        std::count_if(m_fonts.begin(), m_fonts.end(), [](const auto& kv) { return kv.second.font != nullptr; }));
}

void FontLibrary::close_fonts_beyond(std::size_t keep) {
    // Null entries are neither counted nor picked, so failed sizes take no slot. A count above
    // `keep` means at least one open font exists, so `oldest` is a real entry when the scan ends.
    while (open_font_count() > keep) {
        auto oldest = m_fonts.end();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
            if (it->second.font && (oldest == m_fonts.end() || it->second.last_use < oldest->second.last_use))
                oldest = it;
        TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
}

void FontLibrary::drop_unused_since(std::uint64_t mark) {
    // The comparison is strict: with a mark of 40, a text last drawn in frame 39 goes and one
    // drawn in frame 40 stays.
    for (auto it = m_texts.begin(); it != m_texts.end();)
        it = it->second.last_frame < mark ? retire(it) : std::next(it);
    std::erase_if(m_fonts, [&](const auto& kv) {
        const OpenFont& open = kv.second;
        if (!open.font || open.last_frame >= mark) return false;
        TTF_CloseFont(open.font);
        return true;
    });
}

const TextTexture* FontLibrary::text(std::string_view text, int pixel_size, bool bold, TextAlign align) {
    if (text.empty()) return nullptr;
    const KeyView view{text, pixel_size, bold, align};
    // KeyLess is transparent, so the view is compared with the stored keys directly and a hit
    // builds no std::string.
    if (auto it = m_texts.find(view); it != m_texts.end()) {
        it->second.last_frame = m_frame;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    TTF_Font* f = font(pixel_size, bold);
    if (!f) return nullptr;

    Entry entry;
    entry.last_frame = m_frame;
    Texts::node_type node;
    // The alignment is a setting of the font, which texts of the same size and style share, so it
    // is set again before each rendering.
    TTF_SetFontWrappedAlign(f, wrapped_align(align));
    m_line.assign(text);
    // White, tinted by the text's colour when drawn: a colour tween does not render it again.
    // Wrap length 0 breaks lines at '\n' only.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, m_line.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        spdlog::warn("text: cannot render \"{}\" ({})", m_line, TTF_GetError());
    } else {
        // Asked for only now because the rendered size decides which spare texture fits.
        node = spare_node(surface->w, surface->h);
        SDL_Texture* texture = node ? node.mapped().texture.texture : nullptr;
        Uint32 format = 0;
        // SDL_UpdateTexture() copies raw pixels without converting them, so the spare texture must
        // have the surface's format. If the query, the format check or the upload fails, the
        // texture is dropped and a new one is created below.
        if (texture &&
            (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || format != surface->format->format ||
             SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0)) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        // A reused texture skips this block, as it still has the blend and scale modes set when it
        // was created.
        if (!texture && (texture = SDL_CreateTextureFromSurface(m_renderer, surface))) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        if (texture)
            entry.texture = {texture, surface->w, surface->h};
        else
            spdlog::warn("text: no texture for \"{}\" ({})", m_line, SDL_GetError());
        SDL_FreeSurface(surface);
    }
    // A text that cannot be rendered is remembered too, so it is not tried again every frame.
    if (!node) return texture_of(m_texts.emplace(Key{m_line, pixel_size, bold, align}, entry).first);
    // A key can be changed only while its node is outside the map, so all four fields are written
    // before insert() puts the node in its sorted place. The lookup above missed, so no equal key
    // is there to refuse it.
    node.key().text.assign(text);
    node.key().pixel_size = pixel_size;
    node.key().bold = bold;
    node.key().align = align;
    node.mapped() = entry;
    return texture_of(m_texts.insert(std::move(node)).position);
}

const TextTexture* FontLibrary::texture_of(Texts::iterator it) {
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

FontLibrary::Texts::iterator FontLibrary::retire(Texts::iterator it) {
    // Taken before extract(), which leaves `it` unusable for stepping through the map.
    const auto next = std::next(it);
    Texts::node_type node = m_texts.extract(it);
    if (m_spare.size() < k_spare_texts) {
        m_spare.push_back(std::move(node));  // reserved: no allocation
    } else if (SDL_Texture* texture = node.mapped().texture.texture) {
        SDL_DestroyTexture(texture);
    }
    return next;
}

FontLibrary::Texts::node_type FontLibrary::spare_node(int width, int height) {
    if (m_spare.empty()) return {};
    auto pick = std::find_if(m_spare.begin(), m_spare.end(), [&](const Texts::node_type& n) {
        const TextTexture& t = n.mapped().texture;
        return t.texture && t.width == width && t.height == height;
    });
    if (pick == m_spare.end()) {
        // Another size: only the node serves; its texture would be drawn stretched.
        pick = std::prev(m_spare.end());
        if (SDL_Texture* texture = pick->mapped().texture.texture) SDL_DestroyTexture(texture);
        // Cleared so that text() sees no texture and creates one, instead of using the pointer
        // just destroyed.
        pick->mapped().texture = {};
    }
    Texts::node_type node = std::move(*pick);
    m_spare.erase(pick);
    return node;
}

void FontLibrary::clear_textures() {
    for (auto& [key, entry] : m_texts)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    m_texts.clear();
    // Spare nodes hold textures of the same renderer, and a node handle does not destroy them by
    // itself. Texts remembered as failed are forgotten here too, so they are tried again.
    for (Texts::node_type& node : m_spare)
        if (node.mapped().texture.texture) SDL_DestroyTexture(node.mapped().texture.texture);
    m_spare.clear();
}

void FontLibrary::end_frame() {
    ++m_frame;
    // Age 1: drawn in the frame that just ended. Older ones are idle.
    auto age = [&](const Entry& e) { return m_frame - e.last_frame; };
    auto pixels = [](const Entry& e) { return static_cast<long long>(e.texture.width) * e.texture.height; };
    long long idle_pixels = 0;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // A text last drawn in frame 10 has age 300 when m_frame reaches 310 and stays; at 311 its
        // age is 301 and it is retired.
        if (age(it->second) > static_cast<std::uint64_t>(k_keep_frames)) {
            it = retire(it);
            continue;
        }
        if (age(it->second) > 1) idle_pixels += pixels(it->second);
        ++it;
    }
    // Two idle texts of 300 x 150 hold 90000 pixels, above the 65536 allowed, so the older one
    // goes and 45000 remain. Texts drawn in the frame just ended are not candidates, however
    // large, and those without pixels are skipped because retiring them would gain nothing.
    while (idle_pixels > k_idle_pixels) {
        auto oldest = m_texts.end();
        for (auto it = m_texts.begin(); it != m_texts.end(); ++it)
            if (age(it->second) > 1 && pixels(it->second) > 0 &&
                (oldest == m_texts.end() || it->second.last_frame < oldest->second.last_frame))
                oldest = it;
        if (oldest == m_texts.end()) break;
        idle_pixels -= pixels(oldest->second);
        retire(oldest);
    }
}

}  // namespace engine
