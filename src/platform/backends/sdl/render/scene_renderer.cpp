#include "platform/backends/sdl/render/scene_renderer.hpp"

#include <functional>
#include <string_view>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/backends/sdl/render/font_library.hpp"
#include "platform/backends/sdl/render/sprite_cache.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/own_file.hpp"

namespace engine {

namespace {

constexpr float k_half_w = k_canvas_size.x * 0.5f;
constexpr float k_half_h = k_canvas_size.y * 0.5f;

Uint8 to_byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color tint_of(Color c, float alpha) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(alpha)}; }

// Pixel size a text is rendered at: exact when small, then steps of 4 px, so a text inside a scale
// tween is not rendered again every frame (it is drawn slightly smaller than rendered).
int text_pixels(float exact) {
    const int n = std::max(1, static_cast<int>(std::ceil(exact - 0.01f)));
    return n <= 32 ? n : std::min((n + 3) / 4 * 4, 1024);
}

// Radial fills start at the middle of an edge: 0 bottom, 1 right, 2 top, 3 left (degrees, y up).
float radial_start(int origin) {
    switch (origin) {
        case 1:
            return 0.0f;
        case 2:
            return 90.0f;
        case 3:
            return 180.0f;
        default:
            return -90.0f;
    }
}

// Where the ray from the rect's centre at `degrees` leaves the rect, as a normalised point. The
// angle is measured in the rect's normalised square, so a quarter fill is exactly one quadrant
// whatever the rect's proportions.
Vec2 radial_edge(float degrees) {
    const float r = degrees * k_deg_to_rad;
    const float dx = std::cos(r);
    const float dy = std::sin(r);
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

// A convex polygon in a rect's normalised space, cut to a part of the rect (Sutherland and
// Hodgman: one side of the part at a time). A triangle cut by four sides has at most seven corners.
struct ClippedPolygon {
    static constexpr int k_max = 8;
    Vec2 points[k_max];
    int size = 0;

    void add(Vec2 p) {
        if (size < k_max) points[size++] = p;
    }
    void clip_to(const SpritePart& part) {
        clip_side([&](Vec2 p) { return p.x - part.u0; }, [&](Vec2 a, Vec2 b) { return cross_x(a, b, part.u0); });
        clip_side([&](Vec2 p) { return part.u1 - p.x; }, [&](Vec2 a, Vec2 b) { return cross_x(a, b, part.u1); });
        clip_side([&](Vec2 p) { return p.y - part.v0; }, [&](Vec2 a, Vec2 b) { return cross_y(a, b, part.v0); });
        clip_side([&](Vec2 p) { return part.v1 - p.y; }, [&](Vec2 a, Vec2 b) { return cross_y(a, b, part.v1); });
    }

private:
    static Vec2 cross_x(Vec2 a, Vec2 b, float x) {
        const float t = (x - a.x) / (b.x - a.x);
        return {x, a.y + (b.y - a.y) * t};
    }
    static Vec2 cross_y(Vec2 a, Vec2 b, float y) {
        const float t = (y - a.y) / (b.y - a.y);
        return {a.x + (b.x - a.x) * t, y};
    }
    // Keeps the corners where inside() >= 0 and the points where the edges cross the side.
    template <class Inside, class Cross>
    void clip_side(Inside inside, Cross cross) {
        Vec2 in[k_max];
        const int n = size;
        std::copy(points, points + n, in);
        size = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2 a = in[i];
            const Vec2 b = in[(i + 1) % n];
            const bool a_in = inside(a) >= 0.0f;
            const bool b_in = inside(b) >= 0.0f;
            if (a_in) add(a);
            if (a_in != b_in) add(cross(a, b));
        }
    }
};

// The upright rect of the part u0..u1, v0..v1 of an object's rect, before turning (logical
// pixels, y down): what the stats count for a turned quad or a radial fill.
SDL_FRect rect_around(SDL_FPoint pivot_screen, Vec2 pivot, Vec2 extent, float u0, float u1, float v0, float v1) {
    const float xa = (u0 - pivot.x) * extent.x;
    const float xb = (u1 - pivot.x) * extent.x;
    const float ya = (v0 - pivot.y) * extent.y;
    const float yb = (v1 - pivot.y) * extent.y;
    return {pivot_screen.x + std::min(xa, xb), pivot_screen.y - std::max(ya, yb), std::fabs(xb - xa),
            std::fabs(yb - ya)};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, FontLibrary& fonts)
    : m_renderer(renderer), m_sprites(sprites), m_fonts(fonts) {
    m_roots.reserve(64);
    m_vertices.reserve(96);  // a radial fill cut to a trimmed sprite's part: five triangles of up to seven corners
    m_batch.reserve(6 * 64);
}

void SceneRenderer::clear() {
    SDL_SetRenderDrawColor(m_renderer, k_clear_color.r, k_clear_color.g, k_clear_color.b, k_clear_color.a);
    SDL_RenderClear(m_renderer);
}

void SceneRenderer::draw_frame(const World& world) {
    m_backdrop = backdrop(world);
    m_cleared_to_backdrop = m_backdrop != nullptr;
    if (m_backdrop) {
        const SDL_Color c = tint_of(m_backdrop->color, 1.0f);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(m_renderer);
    } else {
        clear();
    }
    draw(world);
    m_backdrop = nullptr;
}

namespace {
// The first object draw_tree() would draw something of (depth first, active only), else null.
const GameObject* first_drawn(const GameObject& object) {
    if (!object.active_self()) return nullptr;
    const Image* image = object.get_component<Image>();
    const Text* text = object.get_component<Text>();
    if ((image && image->enabled()) || (text && text->enabled())) return &object;
    for (const GameObject* child : object.children())
        if (const GameObject* found = first_drawn(*child)) return found;
    return nullptr;
}
}  // namespace

const Image* SceneRenderer::backdrop(const World& world) {
    // Only when the canvas fills the output exactly: a clear also covers the letterbox bars.
    int out_w = 0;
    int out_h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &out_w, &out_h) != 0 || out_w <= 0 ||
        static_cast<long long>(out_w) * static_cast<long long>(k_canvas_size.y) !=
            static_cast<long long>(out_h) * static_cast<long long>(k_canvas_size.x))
        return nullptr;
    world.roots_in_draw_order(m_roots);
    const GameObject* first = nullptr;
    const GameObject* first_root = nullptr;
    for (const GameObject* root : m_roots)
        if ((first = first_drawn(*root))) {
            first_root = root;
            break;
        }
    if (!first) return nullptr;
    // The geometry below is the canvas'; a camera's world is not worth the cases.
    if (!first_root->screen_space && !(world.camera_view() == CameraView::canvas())) return nullptr;
    const Image* image = first->get_component<Image>();
    if (!image || !image->enabled() || !image->sprite.empty() || image->fill_amount() < 1.0f ||
        (image->fill_method == FillMethod::Radial360 && image->fill_degrees < 360.0f) ||
        tint_of(image->color, std::min(image->drawn_alpha(), 1.0f)).a != 255)
        return nullptr;
    // Upright and over the whole canvas, as draw_region() would fill it.
    const RectTransform& rect = first->rect();
    const float degrees = rect.world_rotation_z();
    if (std::sin(degrees * k_deg_to_rad) != 0.0f || !(std::cos(degrees * k_deg_to_rad) > 0.0f)) return nullptr;
    const Vec3 position = rect.world_position();
    const Vec2 extent = rect.size * rect.world_scale();
    if (extent.x < 0.0f || extent.y < 0.0f) return nullptr;  // mirrored: not worth the cases
    const float left = k_half_w + position.x - rect.pivot.x * extent.x;
    const float top = k_half_h - position.y - (1.0f - rect.pivot.y) * extent.y;
    if (left > 0.0f || top > 0.0f || left + extent.x < k_canvas_size.x || top + extent.y < k_canvas_size.y)
        return nullptr;
    return image;
}

void SceneRenderer::draw(const World& world) {
    layout_unless_fresh(world);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    draw_items(nullptr);
    remember_picture();
    m_fonts.end_frame();
}

void SceneRenderer::draw_object(const World& world, const GameObject& root) {
    read_scale();
    m_items.clear();
    m_view = world.view_of(root);
    layout_tree(root);
    m_layout_fresh = false;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    draw_items(nullptr);
    m_have_picture = false;  // what is on the output is no picture of the whole world
    m_fonts.end_frame();
}

namespace {
// FNV-1a over the bytes of plain values.
template <class T>
void mix(std::uint64_t& hash, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}
void mix_text(std::uint64_t& hash, std::string_view text) { mix(hash, std::hash<std::string_view>{}(text)); }

constexpr std::uint64_t k_fnv_basis = 14695981039346656037ull;

// The object's image or text when it is drawn (enabled), else null.
template <class T>
const T* drawn(const GameObject& object) {
    const T* part = object.get_component<T>();
    return part && part->enabled() ? part : nullptr;
}

bool meets(const SDL_FRect& a, const SDL_FRect& b) {
    return a.w > 0.0f && b.w > 0.0f && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_FRect united(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w);
    const float y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect grown(const SDL_FRect& r, float by) { return {r.x - by, r.y - by, r.w + 2.0f * by, r.h + 2.0f * by}; }

// Upright box of the rect `r` turned by (cos_r, sin_r) about `pivot` (logical pixels, y down;
// counter-clockwise on screen).
SDL_FRect turned_box(const SDL_FRect& r, SDL_FPoint pivot, float cos_r, float sin_r) {
    if (sin_r == 0.0f && cos_r > 0.0f) return r;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    const SDL_FPoint corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - pivot.x;
        const float dy = pivot.y - corners[i].y;  // y up
        const float x = pivot.x + dx * cos_r - dy * sin_r;
        const float y = pivot.y - (dx * sin_r + dy * cos_r);
        if (i == 0 || x < x0) x0 = x;
        if (i == 0 || y < y0) y0 = y;
        if (i == 0 || x > x1) x1 = x;
        if (i == 0 || y > y1) y1 = y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

std::uint64_t SceneRenderer::signature(const World& world) {
    layout(world);
    m_layout_fresh = true;
    return m_signature;
}

void SceneRenderer::layout_unless_fresh(const World& world) {
    if (!m_layout_fresh) layout(world);
    m_layout_fresh = false;
}

void SceneRenderer::read_scale() {
    SDL_RenderGetScale(m_renderer, &m_scale_x, &m_scale_y);
    if (!(m_scale_x > 0.0f)) m_scale_x = 1.0f;
    if (!(m_scale_y > 0.0f)) m_scale_y = 1.0f;
}

void SceneRenderer::layout(const World& world) {
    read_scale();
    m_items.clear();
    m_laid_out_parts = m_sprites.drawn_parts_version();
    m_signature = k_fnv_basis;
    const CameraView camera = world.camera_view();
    mix(m_signature, camera);  // a camera that moves moves everything it shows
    world.roots_in_draw_order(m_roots);
    for (const GameObject* root : m_roots) {
        m_view = world.view_of(*root);
        layout_tree(*root);
    }
}

void SceneRenderer::layout_tree(const GameObject& object) {
    if (!object.active_self()) return;
    const Image* image = drawn<Image>(object);
    const Text* text = drawn<Text>(object);
    if (image || text) {
        const RectTransform& rect = object.rect();
        Item item;
        item.object = &object;
        // Through this root's view: canvas units 1:1, or the camera's world units (a camera
        // looking down draws objects upright).
        const Vec2 screen = m_view.to_screen(rect.world_position());
        Placement& at = item.at;
        at.pivot_screen = {screen.x, k_canvas_size.y - screen.y};
        at.pivot = rect.pivot;
        at.scale = rect.world_scale() * m_view.pixels_per_unit();
        at.extent = rect.size * at.scale;
        at.degrees = m_view.facing == CameraFacing::Front ? rect.world_rotation_z() : 0.0f;
        at.cos_r = std::cos(at.degrees * k_deg_to_rad);
        at.sin_r = std::sin(at.degrees * k_deg_to_rad);
        // Pictures wholly off the canvas are skipped (a camera's world reaches far beyond it).
        const float reach = std::fabs(at.extent.x) + std::fabs(at.extent.y);
        const bool on_canvas = at.pivot_screen.x + reach >= 0.0f && at.pivot_screen.x - reach <= k_canvas_size.x &&
                               at.pivot_screen.y + reach >= 0.0f && at.pivot_screen.y - reach <= k_canvas_size.y;
        item.image = image && on_canvas ? image : nullptr;
        item.text = text;
        std::uint64_t hash = k_fnv_basis;
        mix(hash, reinterpret_cast<std::uintptr_t>(&object));
        mix(hash, at.pivot_screen);
        mix(hash, at.scale);
        mix(hash, at.extent);
        mix(hash, at.degrees);
        mix(hash, at.pivot);
        mix(hash, item.image != nullptr);
        if (image) {
            mix_text(hash, image->sprite);
            mix(hash, image->color);
            mix(hash, image->drawn_alpha());
            mix(hash, image->fill_amount());
            mix(hash, image->fill_method);
            mix(hash, image->fill_origin);
            mix(hash, image->fill_clockwise);
            mix(hash, image->fill_degrees);
        }
        if (text) {
            mix_text(hash, text->text);
            mix(hash, text->font_size);
            mix(hash, text->color);
            mix(hash, text->align);
            mix(hash, text->bold);
        }
        item.hash = hash;
        item.bounds = bounds_of(item);
        m_items.push_back(item);
        mix(m_signature, hash);
    }
    mix(m_signature, object.children().size());
    for (const GameObject* child : object.children()) layout_tree(*child);
}

// Everything the item may cover: the part of its rect its sprite may draw in (every fill draws
// inside it; a plain colour fills the whole rect), and the text's own box, which may reach beyond
// the rect.
SDL_FRect SceneRenderer::bounds_of(const Item& item) {
    const Placement& at = item.at;
    SDL_FRect box{0.0f, 0.0f, 0.0f, 0.0f};
    if (item.image) {
        const SpritePart part = item.image->sprite.empty() ? SpritePart{} : m_sprites.drawn_part(item.image->sprite);
        if (part.u1 > part.u0 && part.v1 > part.v0)
            box = turned_box(rect_around(at.pivot_screen, at.pivot, at.extent, part.u0, part.u1, part.v0, part.v1),
                             at.pivot_screen, at.cos_r, at.sin_r);
    }
    if (item.text) {
        SDL_FRect dst;
        SDL_FPoint centre;
        if (place_text(at, *item.text, dst, centre)) {
            const SDL_FRect text_box = turned_box(dst, at.pivot_screen, at.cos_r, at.sin_r);
            box = box.w > 0.0f ? united(box, text_box) : text_box;
        }
    }
    return box;
}

void SceneRenderer::draw_items(const SDL_FRect* only) {
    for (const Item& item : m_items) {
        if (only && !meets(item.bounds, *only)) continue;
        if (item.image) draw_image(item.at, *item.image);
        if (item.text) draw_text(item.at, *item.text);
    }
    flush_batch();
}

bool SceneRenderer::remember_picture() {
    // A sprite drawn for the first time, or at a new size, during this draw (a synchronous cache)
    // covers its part as it is now known, which may reach a little beyond its box as laid out:
    // the boxes remembered must be of what is on the output.
    bool grew = false;
    if (m_sprites.drawn_parts_version() != m_laid_out_parts) {
        for (Item& item : m_items) {
            const SDL_FRect was = item.bounds;
            item.bounds = bounds_of(item);
            const SDL_FRect& now = item.bounds;
            grew = grew || (now.w > 0.0f && (was.w <= 0.0f || now.x < was.x || now.y < was.y ||
                                             now.x + now.w > was.x + was.w || now.y + now.h > was.y + was.h));
        }
        m_laid_out_parts = m_sprites.drawn_parts_version();
    }
    m_drawn = m_items;  // the same capacity from the second picture on: no allocation
    m_have_picture = true;
    return grew;
}

void SceneRenderer::add_damage(SDL_FRect box) {
    if (!(box.w > 0.0f) || !(box.h > 0.0f)) return;
    // A little wider: linear filtering and the rounding of the clip to whole pixels.
    box = grown(box, 2.0f);
    // What drawing one more box costs beyond its pixels (its clear, clip and draws), in square
    // logical pixels: measured on the main menu's sway, where 0 (boxes never merged) costs more
    // than merging everything that meets, and 20,000 less than both.
    constexpr float k_box_cost = 20000.0f;
    auto area = [](const SDL_FRect& r) { return r.w * r.h; };
    for (std::size_t i = 0; i < m_damage.size();) {
        // Two boxes that meet become one where their union costs no more than both apart (boxes
        // that overlap are each drawn whole, the same pixels twice): a row of pennants along a
        // slanting string stays a row of boxes, not the rect around the string.
        if (meets(m_damage[i], box) && area(united(box, m_damage[i])) <= area(box) + area(m_damage[i]) + k_box_cost) {
            box = united(box, m_damage[i]);
            m_damage[i] = m_damage.back();
            m_damage.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    m_damage.push_back(box);
}

bool SceneRenderer::find_damage() {
    const std::vector<Item>& now = m_items;
    const std::vector<Item>& before = m_drawn;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < now.size() || j < before.size()) {
        if (i < now.size() && j < before.size() && now[i].object == before[j].object) {
            if (now[i].hash != before[j].hash) {
                add_damage(before[j].bounds);
                add_damage(now[i].bounds);
            }
            ++i;
            ++j;
        } else if (j < before.size() &&
                   (i == now.size() || (j + 1 < before.size() && before[j + 1].object == now[i].object))) {
            add_damage(before[j++].bounds);  // gone (hidden, destroyed)
        } else if (i < now.size() &&
                   (j == before.size() || (i + 1 < now.size() && now[i + 1].object == before[j].object))) {
            add_damage(now[i++].bounds);  // come (shown, made)
        } else {
            return false;
        }
    }
    return true;
}

float SceneRenderer::draw_changes(const World& world) {
    layout_unless_fresh(world);
    constexpr std::size_t k_max_parts = 24;
    constexpr float k_most = 0.6f;  // of the canvas: beyond it, one whole picture is cheaper
    m_damage.clear();
    bool whole = !m_have_picture || !find_damage();
    const SDL_FRect canvas{0.0f, 0.0f, k_canvas_size.x, k_canvas_size.y};
    float area = 0.0f;
    for (SDL_FRect& part : m_damage) {
        // Whole logical pixels, inside the canvas (the letterbox bars never change).
        const float x0 = std::max(std::floor(part.x), 0.0f);
        const float y0 = std::max(std::floor(part.y), 0.0f);
        const float x1 = std::min(std::ceil(part.x + part.w), canvas.w);
        const float y1 = std::min(std::ceil(part.y + part.h), canvas.h);
        part = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
        area += part.w * part.h;
    }
    const float share = area / (canvas.w * canvas.h);
    if (whole || m_damage.size() > k_max_parts || share > k_most) {
        m_layout_fresh = true;  // laid out above
        draw_frame(world);
        return 1.0f;
    }
    for (const SDL_FRect& part : m_damage) {
        if (!(part.w > 0.0f) || !(part.h > 0.0f)) continue;
        const SDL_Rect clip{static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.w),
                            static_cast<int>(part.h)};
        SDL_RenderSetClipRect(m_renderer, &clip);
        m_clip = part;
        // The part cleared as clear() clears, then everything over it, in order.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, k_clear_color.r, k_clear_color.g, k_clear_color.b, k_clear_color.a);
        SDL_RenderFillRectF(m_renderer, &part);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        const SDL_FRect reach = grown(part, 1.0f);
        draw_items(&reach);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clip = canvas;
    // A sprite that grew beyond its box was cut by the boxes drawn: the next picture is whole.
    if (remember_picture()) m_have_picture = false;
    m_fonts.end_frame();
    return share;
}

void SceneRenderer::count_draw(const SDL_FRect& dst) {
    ++m_stats.draws;
    count_pixels(dst);
}

void SceneRenderer::count_pixels(const SDL_FRect& dst) {
    const float w = std::min(dst.x + dst.w, m_clip.x + m_clip.w) - std::max(dst.x, m_clip.x);
    const float h = std::min(dst.y + dst.h, m_clip.y + m_clip.h) - std::max(dst.y, m_clip.y);
    if (w > 0.0f && h > 0.0f) m_stats.pixels += static_cast<double>(w * m_scale_x) * static_cast<double>(h * m_scale_y);
}

SDL_FPoint SceneRenderer::to_screen(const Placement& at, float u, float v) const {
    const float lx = (u - at.pivot.x) * at.extent.x;
    const float ly = (v - at.pivot.y) * at.extent.y;
    const float rx = lx * at.cos_r - ly * at.sin_r;
    const float ry = lx * at.sin_r + ly * at.cos_r;
    return {at.pivot_screen.x + rx, at.pivot_screen.y - ry};
}

void SceneRenderer::draw_image(const Placement& at, const Image& image) {
    if (&image == m_backdrop) return;
    const float alpha = std::min(image.drawn_alpha(), 1.0f);
    if (alpha <= 0.0f || at.extent.x == 0.0f || at.extent.y == 0.0f) return;
    // A full fill draws the whole image, except a radial fill whose full turn is less than a
    // circle (an arc), which still draws only its arc.
    const bool whole =
        image.fill_amount() >= 1.0f && (image.fill_method != FillMethod::Radial360 || image.fill_degrees >= 360.0f);
    const FillMethod method = whole ? FillMethod::None : image.fill_method;
    const float fill = image.fill_amount();
    if (method != FillMethod::None && fill <= 0.0f) return;

    const SpriteTexture* sprite = nullptr;  // null: a plain colour
    if (!image.sprite.empty()) {
        sprite = m_sprites.get(image.sprite, std::fabs(at.extent.x) * m_scale_x, std::fabs(at.extent.y) * m_scale_y);
        // Not loaded (yet), or transparent all over at this size.
        if (!sprite || !sprite->texture) return;
    }
    const SDL_Color tint = tint_of(image.color, alpha);

    switch (method) {
        case FillMethod::None:
            draw_region(at, sprite, tint, 0.0f, 1.0f, 0.0f, 1.0f);
            break;
        case FillMethod::Horizontal:
            if (image.fill_origin == 1)
                draw_region(at, sprite, tint, 1.0f - fill, 1.0f, 0.0f, 1.0f);
            else
                draw_region(at, sprite, tint, 0.0f, fill, 0.0f, 1.0f);
            break;
        case FillMethod::Vertical:
            if (image.fill_origin == 1)
                draw_region(at, sprite, tint, 0.0f, 1.0f, 1.0f - fill, 1.0f);
            else
                draw_region(at, sprite, tint, 0.0f, 1.0f, 0.0f, fill);
            break;
        case FillMethod::Radial360:
            draw_radial(at, sprite, tint, image);
            break;
    }
}

void SceneRenderer::draw_region(const Placement& at, const SpriteTexture* sprite, SDL_Color tint, float u0, float u1,
                                float v0, float v1) {
    if (!sprite) {
        flush_batch();
        SDL_SetRenderDrawColor(m_renderer, tint.r, tint.g, tint.b, tint.a);
        if (at.sin_r == 0.0f && at.cos_r > 0.0f) {
            const SDL_FPoint a = to_screen(at, u0, v1);
            const SDL_FPoint b = to_screen(at, u1, v0);
            const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            SDL_RenderFillRectF(m_renderer, &r);
            count_draw(r);
            return;
        }
        const SDL_FPoint p00 = to_screen(at, u0, v0);
        const SDL_FPoint p10 = to_screen(at, u1, v0);
        const SDL_FPoint p11 = to_screen(at, u1, v1);
        const SDL_FPoint p01 = to_screen(at, u0, v1);
        m_vertices.clear();
        for (const SDL_FPoint& p : {p00, p10, p11, p00, p11, p01}) m_vertices.push_back({p, tint, {0.0f, 0.0f}});
        draw_triangles(nullptr);
        count_draw(rect_around(at.pivot_screen, at.pivot, at.extent, u0, u1, v0, v1));
        return;
    }

    // The source rect is in whole raster pixels (rows run top down), and only what the texture
    // holds of the raster (the rest is transparent margin); the destination is cut to the same
    // fraction so the art is not stretched and lands where the whole raster would put it.
    SDL_Texture* texture = sprite->texture;
    const int tex_w = sprite->width;
    const int tex_h = sprite->height;
    SDL_Rect wanted;
    wanted.x = static_cast<int>(std::lround(u0 * static_cast<float>(tex_w)));
    wanted.w = static_cast<int>(std::lround(u1 * static_cast<float>(tex_w))) - wanted.x;
    wanted.y = static_cast<int>(std::lround((1.0f - v1) * static_cast<float>(tex_h)));
    wanted.h = static_cast<int>(std::lround((1.0f - v0) * static_cast<float>(tex_h))) - wanted.y;
    SDL_Rect cut;
    if (!SDL_IntersectRect(&wanted, &sprite->held, &cut)) return;
    u0 = static_cast<float>(cut.x) / static_cast<float>(tex_w);
    u1 = static_cast<float>(cut.x + cut.w) / static_cast<float>(tex_w);
    v1 = 1.0f - static_cast<float>(cut.y) / static_cast<float>(tex_h);
    v0 = 1.0f - static_cast<float>(cut.y + cut.h) / static_cast<float>(tex_h);
    const SDL_Rect src{cut.x - sprite->held.x, cut.y - sprite->held.y, cut.w, cut.h};

    const float xa = (u0 - at.pivot.x) * at.extent.x;
    const float xb = (u1 - at.pivot.x) * at.extent.x;
    const float ya = (v0 - at.pivot.y) * at.extent.y;
    const float yb = (v1 - at.pivot.y) * at.extent.y;
    const float left = std::min(xa, xb);
    const float top = std::max(ya, yb);
    const SDL_FRect dst{at.pivot_screen.x + left, at.pivot_screen.y - top, std::fabs(xb - xa), std::fabs(yb - ya)};
    const bool nearest = m_nearest_when_exact && pixel_for_pixel(at, dst, src);
    const SDL_ScaleMode mode = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (sprite->shared) {
        if (SDL_RectEquals(&cut, &sprite->held) && outline_pays(at, *sprite))
            add_outline_to_batch(at, *sprite, tint, mode);
        else
            add_to_batch(at, *sprite, tint, mode, u0, u1, v0, v1);
        count_pixels(dst);
        return;
    }
    flush_batch();
    // SDL turns about a point given from the destination's top-left: the pivot.
    const SDL_FPoint centre{-left, top};
    const int flip = (at.extent.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (at.extent.y < 0.0f ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    set_scale_mode(texture, mode);
    // SDL's angles turn clockwise on a y-down screen; ours turn counter-clockwise.
    SDL_RenderCopyExF(m_renderer, texture, &src, &dst, -static_cast<double>(at.degrees), &centre,
                      static_cast<SDL_RendererFlip>(flip));
    count_draw(dst);
}

SDL_FPoint SceneRenderer::texture_point(const SpriteTexture& sprite, float u, float v) {
    const float raster_x = u * static_cast<float>(sprite.width) - static_cast<float>(sprite.held.x);
    const float raster_y = (1.0f - v) * static_cast<float>(sprite.height) - static_cast<float>(sprite.held.y);
    return {(static_cast<float>(sprite.x) + raster_x) / static_cast<float>(sprite.texture_width),
            (static_cast<float>(sprite.y) + raster_y) / static_cast<float>(sprite.texture_height)};
}

void SceneRenderer::add_to_batch(const Placement& at, const SpriteTexture& sprite, SDL_Color tint, SDL_ScaleMode mode,
                                 float u0, float u1, float v0, float v1) {
    if (sprite.texture != m_batch_texture || mode != m_batch_mode) {
        flush_batch();
        m_batch_texture = sprite.texture;
        m_batch_mode = mode;
    }
    // The corners turned about the pivot as SDL_RenderCopyExF would turn them; a mirrored extent
    // mirrors the corners, so the texture needs no flip of its own.
    auto corner = [&](float u, float v) { return SDL_Vertex{to_screen(at, u, v), tint, texture_point(sprite, u, v)}; };
    const SDL_Vertex a = corner(u0, v0);
    const SDL_Vertex b = corner(u1, v0);
    const SDL_Vertex c = corner(u1, v1);
    const SDL_Vertex d = corner(u0, v1);
    m_batch.insert(m_batch.end(), {a, b, c, a, c, d});
}

// Each corner past four adds a triangle, which costs a software driver about as much as shading a
// hundred pixels: the outline is drawn where it leaves out more than that.
bool SceneRenderer::outline_pays(const Placement& at, const SpriteTexture& sprite) const {
    constexpr float k_pixels_a_triangle = 100.0f;
    const SpriteOutline& outline = sprite.outline;
    if (outline.size <= 4) return false;
    const float per_pixel_x = std::fabs(at.extent.x) * m_scale_x / static_cast<float>(sprite.width);
    const float per_pixel_y = std::fabs(at.extent.y) * m_scale_y / static_cast<float>(sprite.height);
    const float left_out =
        (static_cast<float>(sprite.held.w * sprite.held.h) - outline.area) * per_pixel_x * per_pixel_y;
    return left_out >= k_pixels_a_triangle * static_cast<float>(outline.size - 4);
}

void SceneRenderer::add_outline_to_batch(const Placement& at, const SpriteTexture& sprite, SDL_Color tint,
                                         SDL_ScaleMode mode) {
    if (sprite.texture != m_batch_texture || mode != m_batch_mode) {
        flush_batch();
        m_batch_texture = sprite.texture;
        m_batch_mode = mode;
    }
    const float w = static_cast<float>(sprite.width);
    const float h = static_cast<float>(sprite.height);
    auto corner = [&](SDL_FPoint p) {
        const float u = (static_cast<float>(sprite.held.x) + p.x) / w;
        const float v = 1.0f - (static_cast<float>(sprite.held.y) + p.y) / h;
        return SDL_Vertex{to_screen(at, u, v), tint, texture_point(sprite, u, v)};
    };
    const SpriteOutline& outline = sprite.outline;
    const SDL_Vertex first = corner(outline.points[0]);
    SDL_Vertex previous = corner(outline.points[1]);
    for (int k = 2; k < outline.size; ++k) {
        const SDL_Vertex next = corner(outline.points[k]);
        m_batch.insert(m_batch.end(), {first, previous, next});
        previous = next;
    }
}

void SceneRenderer::flush_batch() {
    if (m_batch.empty()) return;
    set_scale_mode(m_batch_texture, m_batch_mode);
    // Without an index list, as draw_triangles() explains.
    SDL_RenderGeometry(m_renderer, m_batch_texture, m_batch.data(), static_cast<int>(m_batch.size()), nullptr, 0);
    ++m_stats.draws;
    m_batch.clear();
}

// Upright, not mirrored, each texture pixel on one output pixel: sampling nearest gives exactly
// what linear filtering would, for less work.
bool SceneRenderer::pixel_for_pixel(const Placement& at, const SDL_FRect& dst, const SDL_Rect& src) const {
    constexpr float k_close = 0.01f;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) <= k_close; };
    return at.sin_r == 0.0f && at.cos_r > 0.0f && at.extent.x > 0.0f && at.extent.y > 0.0f &&
           std::fabs(dst.w * m_scale_x - static_cast<float>(src.w)) <= k_close &&
           std::fabs(dst.h * m_scale_y - static_cast<float>(src.h)) <= k_close && whole(dst.x * m_scale_x) &&
           whole(dst.y * m_scale_y);
}

void SceneRenderer::set_scale_mode(SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == mode) return;
    // SDL sets a texture's filter at once, also for its draws still queued: those go first.
    SDL_RenderFlush(m_renderer);
    SDL_SetTextureScaleMode(texture, mode);
}

void SceneRenderer::draw_radial(const Placement& at, const SpriteTexture* sprite, SDL_Color tint, const Image& image) {
    flush_batch();
    const float start = radial_start(image.fill_origin);
    const float sweep = image.fill_amount() * image.fill_degrees;
    const float dir = image.fill_clockwise ? -1.0f : 1.0f;
    const float end = start + dir * sweep;

    // A fan from the centre through the start edge point, every rect corner passed, the end point
    // (at most a start, four corners and an end).
    Vec2 edge[6];
    int n = 0;
    edge[n++] = radial_edge(start);
    constexpr float k_eps = 1e-3f;
    if (dir < 0.0f) {
        float corner = std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
        if (corner >= start - k_eps) corner -= 90.0f;
        for (; corner > end + k_eps && n < 5; corner -= 90.0f) edge[n++] = radial_edge(corner);
    } else {
        float corner = std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
        if (corner <= start + k_eps) corner += 90.0f;
        for (; corner < end - k_eps && n < 5; corner += 90.0f) edge[n++] = radial_edge(corner);
    }
    edge[n++] = radial_edge(end);

    SDL_Texture* texture = sprite ? sprite->texture : nullptr;
    if (texture) set_scale_mode(texture, SDL_ScaleModeLinear);
    m_vertices.clear();
    const bool trimmed = sprite && (sprite->held.x != 0 || sprite->held.y != 0 || sprite->held.w != sprite->width ||
                                    sprite->held.h != sprite->height);
    // Each triangle of the fan cut to the part of the rect a texture holds (outside it the art
    // is transparent), its corners made vertices by `vertex`.
    auto cut_fan = [&](const SpritePart& part, auto vertex) {
        for (int i = 0; i + 1 < n; ++i) {
            ClippedPolygon polygon;
            polygon.add({0.5f, 0.5f});
            polygon.add(edge[i]);
            polygon.add(edge[i + 1]);
            polygon.clip_to(part);
            for (int k = 1; k + 1 < polygon.size; ++k) {
                m_vertices.push_back(vertex(polygon.points[0]));
                m_vertices.push_back(vertex(polygon.points[k]));
                m_vertices.push_back(vertex(polygon.points[k + 1]));
            }
        }
    };
    if (sprite && (sprite->shared || trimmed)) {
        const SDL_Rect& held = sprite->held;
        const float w = static_cast<float>(sprite->width);
        const float h = static_cast<float>(sprite->height);
        const SpritePart part{static_cast<float>(held.x) / w, static_cast<float>(held.x + held.w) / w,
                              1.0f - static_cast<float>(held.y + held.h) / h, 1.0f - static_cast<float>(held.y) / h};
        if (sprite->shared) {
            // A cell of an atlas page: the texture coordinates the page's, kept inside the cell.
            const SDL_FPoint low = texture_point(*sprite, part.u0, part.v1);
            const SDL_FPoint high = texture_point(*sprite, part.u1, part.v0);
            cut_fan(part, [&](Vec2 uv) {
                const SDL_FPoint t = texture_point(*sprite, uv.x, uv.y);
                return SDL_Vertex{
                    to_screen(at, uv.x, uv.y), tint, {std::clamp(t.x, low.x, high.x), std::clamp(t.y, low.y, high.y)}};
            });
        } else {
            // A trimmed texture of its own: the raster's coordinates, moved to the part.
            cut_fan(part, [&](Vec2 uv) {
                const float tx = (uv.x * w - static_cast<float>(held.x)) / static_cast<float>(held.w);
                const float ty = ((1.0f - uv.y) * h - static_cast<float>(held.y)) / static_cast<float>(held.h);
                return SDL_Vertex{
                    to_screen(at, uv.x, uv.y), tint, {std::clamp(tx, 0.0f, 1.0f), std::clamp(ty, 0.0f, 1.0f)}};
            });
        }
        if (m_vertices.empty()) return;
    } else {
        auto push = [&](Vec2 uv) { m_vertices.push_back({to_screen(at, uv.x, uv.y), tint, {uv.x, 1.0f - uv.y}}); };
        for (int i = 0; i + 1 < n; ++i) {
            push({0.5f, 0.5f});
            push(edge[i]);
            push(edge[i + 1]);
        }
    }
    draw_triangles(texture);
    count_draw(rect_around(at.pivot_screen, at.pivot, at.extent, 0.0f, 1.0f, 0.0f, 1.0f));
}

void SceneRenderer::draw_triangles(SDL_Texture* texture) {
    // Without an index list on purpose: SDL's software renderer turns indexed triangle pairs that
    // form an upright rectangle into a rect copy, and gets some orientations wrong (SDL 2.26).
    SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr, 0);
}

const TextTexture* SceneRenderer::place_text(const Placement& at, const Text& text, SDL_FRect& dst,
                                             SDL_FPoint& centre) {
    const float alpha = std::min(text.color.a, 1.0f);
    if (text.text.empty() || alpha <= 0.0f || text.font_size <= 0.0f) return nullptr;
    const float size_x = text.font_size * std::fabs(at.scale.x);  // canvas units
    const float size_y = text.font_size * std::fabs(at.scale.y);
    const float exact = size_y * m_scale_y;
    if (exact < 1.0f || size_x <= 0.0f) return nullptr;
    const int pixels = text_pixels(exact);
    const TextTexture* rendered = m_fonts.text(text.text, pixels, text.bold, text.align);
    if (!rendered) return nullptr;

    const float width = static_cast<float>(rendered->width) * size_x / static_cast<float>(pixels);
    const float height = static_cast<float>(rendered->height) * size_y / static_cast<float>(pixels);
    const float xa = -at.pivot.x * at.extent.x;
    const float xb = (1.0f - at.pivot.x) * at.extent.x;
    const float ya = -at.pivot.y * at.extent.y;
    const float yb = (1.0f - at.pivot.y) * at.extent.y;
    const float rect_left = std::min(xa, xb);
    const float rect_right = std::max(xa, xb);
    float left = rect_left;
    if (text.align == TextAlign::Center) left = (rect_left + rect_right - width) * 0.5f;
    if (text.align == TextAlign::Right) left = rect_right - width;
    const float top = (ya + yb + height) * 0.5f;
    dst = {at.pivot_screen.x + left, at.pivot_screen.y - top, width, height};
    centre = {-left, top};
    return rendered;
}

void SceneRenderer::draw_text(const Placement& at, const Text& text) {
    SDL_FRect dst;
    SDL_FPoint centre;
    const TextTexture* rendered = place_text(at, text, dst, centre);
    if (!rendered) return;
    flush_batch();
    const int flip = (at.extent.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (at.extent.y < 0.0f ? SDL_FLIP_VERTICAL : 0);
    const SDL_Color tint = tint_of(text.color, std::min(text.color.a, 1.0f));
    SDL_SetTextureColorMod(rendered->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(rendered->texture, tint.a);
    set_scale_mode(rendered->texture, SDL_ScaleModeLinear);
    SDL_RenderCopyExF(m_renderer, rendered->texture, nullptr, &dst, -static_cast<double>(at.degrees), &centre,
                      static_cast<SDL_RendererFlip>(flip));
    count_draw(dst);
}

bool render_world_png(const World& world, const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        spdlog::error("screenshot {}: cannot draw a {}x{} picture", file.string(), width, height);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        spdlog::error("screenshot {}: no {}x{} surface ({})", file.string(), width, height, SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        spdlog::error("screenshot {}: no software renderer ({})", file.string(), SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(k_canvas_size.x), static_cast<int>(k_canvas_size.y));
    {
        // Own caches: textures belong to this renderer and go with it.
        SpriteCache sprites(renderer, world.settings().assets_dir / "sprites");
        FontLibrary fonts(renderer, world.settings().assets_dir);
        SceneRenderer scene(renderer, sprites, fonts);
        scene.draw_frame(world);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);

    bool ok = true;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        spdlog::error("screenshot {}: cannot make its folder ({})", file.string(), ec.message());
        ok = false;
    } else {
        // The picture's own file: a link planted under its name is moved aside, never followed.
        const OwnFile own = open_own_file(file, OwnFileMode::Truncate);
        if (!own.note.empty()) spdlog::warn("screenshot: {}", own.note);
        std::FILE* out = own.fd >= 0 ? ::fdopen(own.fd, "wb") : nullptr;
        SDL_RWops* rw = out ? SDL_RWFromFP(out, SDL_FALSE) : nullptr;
        if (!rw || IMG_SavePNG_RW(surface, rw, 0) != 0) {
            spdlog::error("screenshot {}: cannot write the PNG ({})", file.string(),
                          own.fd < 0 ? "the file could not be made" : IMG_GetError());
            ok = false;
        }
        if (rw) SDL_RWclose(rw);
        if (out && std::fclose(out) != 0 && ok) {
            spdlog::error("screenshot {}: cannot write the PNG ({})", file.string(), std::strerror(errno));
            ok = false;
        }
        if (!out && own.fd >= 0) ::close(own.fd);
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
