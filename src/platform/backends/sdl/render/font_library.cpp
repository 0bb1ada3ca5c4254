#include "platform/backends/sdl/render/font_library.hpp"

#include <algorithm>
#include <fstream>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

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
    : m_renderer(renderer), m_assets(std::move(assets_dir)) {}

FontLibrary::~FontLibrary() {
    clear_textures();
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    // SDL_ttf counts its initialisations, so a screenshot's library does not close the window's.
    if (m_ttf_ready) TTF_Quit();
}

void FontLibrary::find_fonts() {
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
        m_regular = first_existing(json.value("regular", nlohmann::json::array()), m_assets);
        m_bold = first_existing(json.value("bold", nlohmann::json::array()), m_assets);
    } catch (const std::exception& e) {
        spdlog::error("text: {} cannot be read ({}); the game runs without text", list.string(), e.what());
        return;
    }
    if (m_regular.empty() && !m_bold.empty()) m_regular = m_bold;
    if (m_regular.empty()) {
        spdlog::error(
            "text: none of the fonts listed in {} is on this machine (install fonts-dejavu-core); "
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
    pixel_size = std::clamp(pixel_size, 1, 1024);
    const auto key = std::make_pair(pixel_size, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    const std::filesystem::path& file = bold && !m_bold.empty() ? m_bold : m_regular;
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixel_size);
    if (!f) {
        // Remembered as null: the same size is not tried again every frame.
        spdlog::error("text: cannot open {} at {} px ({})", file.string(), pixel_size, TTF_GetError());
    } else if (bold && m_bold.empty()) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    m_fonts.emplace(key, f);
    return f;
}

const TextTexture* FontLibrary::text(std::string_view text, int pixel_size, bool bold, TextAlign align) {
    if (text.empty()) return nullptr;
    const KeyView view{text, pixel_size, bold, align};
    if (auto it = m_texts.find(view); it != m_texts.end()) {
        it->second.last_frame = m_frame;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    TTF_Font* f = font(pixel_size, bold);
    if (!f) return nullptr;

    Entry entry;
    entry.last_frame = m_frame;
    TTF_SetFontWrappedAlign(f, wrapped_align(align));
    const std::string copy(text);
    // White, tinted by the text's colour when drawn: a colour tween does not render it again.
    // Wrap length 0 breaks lines at '\n' only.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, copy.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        spdlog::warn("text: cannot render \"{}\" ({})", copy, TTF_GetError());
    } else {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            entry.texture = {texture, surface->w, surface->h};
        } else {
            spdlog::warn("text: no texture for \"{}\" ({})", copy, SDL_GetError());
        }
        SDL_FreeSurface(surface);
    }
    auto it = m_texts.emplace(Key{copy, pixel_size, bold, align}, entry).first;
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

void FontLibrary::clear_textures() {
    for (auto& [key, entry] : m_texts)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    m_texts.clear();
}

void FontLibrary::end_frame() {
    ++m_frame;
    // A sweep every second is enough to bound what a changing counter leaves behind.
    if (m_frame % 60 != 0) return;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.last_frame > static_cast<std::uint64_t>(k_keep_frames)) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
