/*
 * Carries out parsed script commands in order against a running world and stops at the first one
 * whose status is not 0. Actions become input events followed by whole frames (backend begins,
 * world steps, backend ends), or change state directly without running a frame. Checks run no
 * frame: they read the world, the GUI or the log, or collect what went out on a recorded channel,
 * and describe any difference in the message. Status 1 means a check did not hold, status 2 that
 * the command could not be carried out, and both messages name the file and line. The per-channel
 * windows and the count of addresses taken last from one command to the next, so the order of
 * checks and frames decides what each check sees.
 */
#include "app/script_driver.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/StaticVariables.hpp"
#include "platform/backends/backend.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/gui/gui.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/prefs.hpp"
#include "platform/systems/trigger_system.hpp"

namespace app {

namespace {

constexpr double k_tolerance = 0.01;         // numbers compare within this, as the scripts promise
constexpr std::size_t k_recent_entries = 8;  // shown in a failed event or sound check

// A NaN on either side makes the comparison false, so a broken number fails its check unless the
// script wrote "*" for it.
bool near(double a, double b) { return std::fabs(a - b) <= k_tolerance; }
// Number i of a check: "*" in the script matches anything.
bool near_or_any(const app::Command& c, int i, double actual, double expected) {
    // The bit is tested first, so the expected value is not used for a "*". In "expect pos Player
    // * 12.5 *" bits 0 and 2 are set (any = 5) and only number 1 is compared.
    return (c.any & (1u << i)) != 0 || near(actual, expected);
}

// Angles compare on the circle, so 359.999 is near 0.
bool near_angle(double a, double b) {
    // fmod drops whole turns and the next line takes the shorter way round. 725 against 5 gives
    // 720, then 0; 350 against 10 gives 340, then 20, which is too far apart.
    double d = std::fmod(std::fabs(a - b), 360.0);
    if (d > 180.0) d = 360.0 - d;
    return d <= k_tolerance;
}

// Six significant digits, for messages only. Two large numbers that differ can therefore print
// alike: 12345.62 and 12345.6 both read 12345.6, though they are 0.02 apart and fail the check.
std::string num(double v) {
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    return ec == std::errc{} ? std::string(buffer, ptr) : std::string("?");
}

std::string pair(engine::Vec2 v) { return "(" + num(v.x) + ", " + num(v.y) + ")"; }
std::string triple(engine::Vec3 v) { return "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")"; }
// The numbers a check expects, as the script wrote them ("*" for any).
std::string expected_numbers(const app::Command& c, std::initializer_list<double> values) {
    std::string out;
    int i = 0;
    for (double v : values) {
        out += (i ? ", " : "") + ((c.any & (1u << i)) ? std::string("*") : num(v));
        ++i;
    }
    // A lone number stays bare and several are bracketed, which matches how pair() and triple()
    // print the actual values beside them.
    return values.size() > 1 ? "(" + out + ")" : out;
}
std::string in_quotes(std::string_view s) { return "'" + std::string(s) + "'"; }
std::string yes_no(bool b) { return b ? "true" : "false"; }

// Centre of the object's rect in world space: the pivot sits at (pivot * size) inside the rect.
engine::Vec2 rect_centre(const engine::GameObject& o) {
    const engine::RectTransform& r = o.rect();
    // With size (100, 40) and pivot (0, 0) the local offset is (50, 20); with the pivot at (0.5,
    // 0.5) it is zero and the centre is the object's own position.
    return r.local_point_to_world((engine::Vec2{0.5f, 0.5f} - r.pivot) * r.size);
}

// Where a finger aims at an object, as a child would, as a screen point through the view the
// object is drawn in (World::view_of): the middle of its trigger area when it has one (a 2D area
// with its own offset and size, else a 3D collider's centre), else the middle of its rect.
engine::Vec2 aim_point(const engine::World& world, const engine::GameObject& o) {
    // The order of the tests below is the order of preference, and the first one that applies
    // returns. An object with both a 2D trigger area and a 3D collider is aimed at through the
    // area.
    const engine::CameraView view = world.view_of(o);
    if (const auto* area = o.get_component<engine::BoxTrigger2D>()) {
        const auto box = engine::TriggerSystem::world_box(*area);
        engine::Vec2 sum{};
        // The mean of the four corners is the middle of the box even when the box is turned, so no
        // separate case for rotation is needed.
        for (const engine::Vec2& corner : box.corners) sum = sum + corner;
        return view.plane_to_screen(sum * 0.25f);
    }
    if (const auto* collider = o.get_component<engine::Collider>()) return view.to_screen(collider->world_center());
    if (view.facing == engine::CameraFacing::Front) return view.plane_to_screen(rect_centre(o));
    // Looking down, a rect lies upright on the (x, z) plane.
    const engine::RectTransform& r = o.rect();
    // The rect's vertical offset is added to z, not y. With pivot (0.5, 0), size (2, 4) and scale
    // 1 the offset is (0, 2), so the aim is (w.x, w.z + 2).
    const engine::Vec3 w = r.world_position();
    const engine::Vec2 offset = (engine::Vec2{0.5f, 0.5f} - r.pivot) * r.size * r.world_scale();
    return view.plane_to_screen({w.x + offset.x, w.z + offset.y});
}

// Returns a pointer to the table's own entry, or null for an unknown name, so the caller must test
// it before reading the kind.
const StaticVariableInfo* game_var_info(std::string_view name) {
    for (const StaticVariableInfo& info : StaticVariables::all())
        if (info.name == name) return &info;
    return nullptr;
}

// The whole string must be one number: "12" is accepted, while "12abc", " 12" and "" are not.
// `out` may already have been written when the result is false, so use it only on true.
bool as_number(std::string_view s, double& out) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return ec == std::errc{} && ptr == s.data() + s.size();
}

// Recent entries of a check window, for a failed check's message.
std::string recent(const std::vector<std::string>& entries) {
    if (entries.empty()) return "none";
    std::string out = "[";
    // Keeps the newest entries. With 10 entries first is 2, so the text is "[..., " followed by
    // entries 2 to 9; with 8 or fewer, nothing is left out.
    const std::size_t first = entries.size() > k_recent_entries ? entries.size() - k_recent_entries : 0;
    if (first > 0) out += "..., ";
    for (std::size_t i = first; i < entries.size(); ++i) out += (i > first ? ", " : "") + entries[i];
    return out + "]";
}

// Ordered, so that each object reads name first, children last.
using Json = nlohmann::ordered_json;

// Builds one object and, by recursion, its children. The "image", "text" and "children" keys
// appear only when there is something to put in them, so a reader of the dump must not expect them
// on every object.
Json object_json(const engine::GameObject& o) {
    Json j;
    const engine::RectTransform& r = o.rect();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["active"] = o.active_self();
    j["pos"] = {r.anchored_position().x, r.anchored_position().y};
    // Position, angle and scale are read from the same sources as `expect pos` (two numbers),
    // `expect angle` and `expect scale`, so values from a dump can be copied into a script.
    j["angle"] = engine::wrap_degrees(r.local_rotation().z);
    j["scale"] = {r.local_scale().x, r.local_scale().y};
    if (const auto* image = o.get_component<engine::Image>()) {
        j["image"] = {{"sprite", image->sprite},
                      {"enabled", image->enabled()},
                      {"fill", image->fill_amount()},
                      {"alpha", image->drawn_alpha()}};
    }
    if (const auto* text = o.get_component<engine::Text>()) j["text"] = text->text;
    Json children = Json::array();
    // A child waiting to be destroyed is left out together with everything below it. The object
    // passed in is not tested here, so dump() makes the same test for the roots.
    for (const engine::GameObject* c : o.children())
        if (!c->destroy_pending()) children.push_back(object_json(*c));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

}  // namespace

// An fps of 0 or less becomes 60, since `wait` turns seconds into frames with it. `log` may be
// null; then `expect log` is a script error rather than a failed check.
ScriptDriver::ScriptDriver(engine::World& world, engine::Backend& backend, int fps, const engine::LogMemory* log)
    : m_world(world), m_backend(backend), m_fps(fps > 0 ? fps : 60), m_log(log), m_out(&std::cout) {}

// The file name is stored first because every failure message is built from it. Nothing is reset
// between commands or runs: a pointer left down, the frame count and the check windows carry over
// to the next script.
ScriptResult ScriptDriver::run(const Script& script) {
    m_file = script.file;
    for (const Command& c : script.commands) {
        ScriptResult result;
        try {
            result = execute(c);
        } catch (const std::exception& e) {
            // Game code is guarded by the world; this is the driver's own failure (memory).
            result = script_error(c, std::string("internal error: ") + e.what());
        }
        if (result.status != 0) return result;
    }
    return passed();
}

// A blank line or a comment parses to no commands and so passes. Arguments on a "#!" line are
// parsed but not applied here, as the world is already running.
ScriptResult ScriptDriver::run_line(std::string_view line) {
    const ScriptParse parse = parse_script(line, "<line>");
    if (!parse.ok()) return {2, parse.error};
    return run(parse.script);
}

// Status 1: the command ran, but the game was not in the state the script expected.
ScriptResult ScriptDriver::failed(const Command& c, const std::string& message) const {
    return {1, m_file + ":" + std::to_string(c.line) + ": " + message};
}

// Status 2: the command could not be carried out, for instance because an object is missing, a
// field is unknown or the world has stopped.
ScriptResult ScriptDriver::script_error(const Command& c, const std::string& message) const {
    return {2, m_file + ":" + std::to_string(c.line) + ": " + message};
}

// Meant for use after frame() or frames() returned false, when the world holds the error; the
// fixed text covers a world that gives none.
ScriptResult ScriptDriver::world_error(const Command& c) const {
    return script_error(c, m_world.error() ? *m_world.error() : std::string("the world stopped"));
}

// Input must be pushed before this call for the step to have it. The backend's frame is ended and
// counted even when the step leaves an error, so begin and end stay paired; the error shows only
// in the result.
bool ScriptDriver::frame() {
    const double dt = m_backend.begin_frame();
    m_world.step_frame(dt);
    m_backend.end_frame();
    ++m_frames;
    return !m_world.error().has_value();
}

// Stops at the first frame that leaves the world in error. With n of 0 no frame runs and the
// result is true, even if the world was already in error.
bool ScriptDriver::frames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i)
        if (!frame()) return false;
    return true;
}

engine::GameObject* ScriptDriver::object(const std::string& name) const { return m_world.find_any(name); }

// Turns a target into the screen point the pointer events use. `out` is set only on true and
// `error` only on false, so callers return `error` straight away.
bool ScriptDriver::screen_point(const Command& c, const Target& t, engine::Vec2& out, ScriptResult& error) const {
    if (t.is_point()) {
        out = engine::CameraView::canvas().plane_to_screen(t.point);  // a script's points are canvas points
        return true;
    }
    const engine::GameObject* o = object(t.name);
    if (!o) {
        error = script_error(c, "no object " + in_quotes(t.name));
        return false;
    }
    // object() also finds inactive objects, so this must be tested separately. An inactive parent
    // is enough to refuse the tap, and the result is a script error (status 2), not a failed
    // check.
    if (!o->active_in_hierarchy()) {
        error = script_error(c, in_quotes(t.name) + " is not active");
        return false;
    }
    out = aim_point(m_world, *o);
    return true;
}

ScriptResult ScriptDriver::execute(const Command& c) {
    engine::Input& input = m_world.input();
    using Kind = engine::PointerInput::Kind;
    ScriptResult error;
    switch (c.op) {
        case Op::Wait: {
            // Uses the nominal rate, not the time the frames really took. At 60 fps, 0.5 gives 30
            // frames and 0.01 gives 0.6, rounded to 1; 0.005 gives 0.3, rounded to 0, so nothing
            // runs.
            const auto n = static_cast<std::int64_t>(std::llround(c.number * m_fps));
            return frames(n) ? passed() : world_error(c);
        }
        case Op::Frames:
            return frames(c.count) ? passed() : world_error(c);
        case Op::Tap:
        case Op::Press: {
            engine::Vec2 at;
            // The point is worked out once. If the object moves during the press frame, the finger
            // still lifts where it went down.
            if (!screen_point(c, c.target, at, error)) return error;
            input.push_pointer({Kind::Down, at});
            if (!frame()) return world_error(c);
            // Down and up go into separate frames, so the game steps once with the pointer held. A
            // tap costs two frames; a press costs one and leaves the pointer down for a later
            // `release`.
            if (c.op == Op::Tap) {
                input.push_pointer({Kind::Up, at});
                if (!frame()) return world_error(c);
            }
            return passed();
        }
        case Op::TapGui: {
            const engine::GuiElement* e = m_backend.gui().find(c.text);
            if (!e)
                return script_error(c, "the last frame's GUI drew nothing reading " + in_quotes(c.text) + drawn_gui());
            // Taken before any frame runs, because `e` belongs to the last frame's GUI and the
            // next frame draws it anew. The element's centre is in canvas units, like the points
            // in a script.
            const engine::Vec2 at = engine::CameraView::canvas().plane_to_screen(e->centre);
            input.push_pointer({Kind::Down, at});
            if (!frame()) return world_error(c);
            input.push_pointer({Kind::Up, at});
            return frame() ? passed() : world_error(c);
        }
        case Op::Release:
            // Lifts the finger where the pointer already is, so the release itself adds no
            // movement.
            input.push_pointer({Kind::Up, input.pointer_position()});
            return frame() ? passed() : world_error(c);
        case Op::Drag: {
            engine::Vec2 from, to;
            // Both ends are fixed before the finger goes down, so an object that moves with the
            // drag does not shift its destination. If both are bad, FROM is the one reported.
            if (!screen_point(c, c.target, from, error) || !screen_point(c, c.to, to, error)) return error;
            input.push_pointer({Kind::Down, from});
            if (!frame()) return world_error(c);
            for (std::int64_t i = 1; i <= c.count; ++i) {
                const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(c.count));
                // The last step uses `to` itself, so rounding cannot leave the drag just short of
                // it. With 30 steps, step 15 is at t = 0.5; the whole drag takes 33 frames: one
                // down, 30 moves, one at rest, one up.
                const engine::Vec2 at = i == c.count ? to : from + (to - from) * t;
                input.push_pointer({Kind::Move, at});
                if (!frame()) return world_error(c);
            }
            // The finger rests one frame at the end before it lifts, as a real one does: trigger
            // areas are tested in fixed steps before pointer events, and at 60 fps not every
            // frame has a fixed step, so a drop reached on the last move would otherwise depend
            // on the frame rate.
            if (!frame()) return world_error(c);
            input.push_pointer({Kind::Up, to});
            return frame() ? passed() : world_error(c);
        }
        case Op::Key: {
            input.press_key(c.key);
            // The result is kept so that the key is released even when the frame failed; otherwise
            // it would stay down. No frame runs after the release.
            const bool ok = frame();
            input.release_key(c.key);
            return ok ? passed() : world_error(c);
        }
        case Op::Tilt: {
            // Only x is replaced, so the y and z of gravity stay as they were. Neither tilt nor
            // axis runs a frame: a script needs `wait` or `frames` after it before the game steps
            // with the new value.
            const engine::Vec3 g = input.acceleration();
            input.set_acceleration({static_cast<float>(c.number), g.y, g.z});
            return passed();
        }
        case Op::Axis:
            input.set_horizontal_axis(static_cast<float>(c.number));
            return passed();
        case Op::Background:
        case Op::Foreground:
            input.push_pause(c.op == Op::Background);
            return frame() ? passed() : world_error(c);
        case Op::AdClose: {
            // The full-screen test ad's close button (platform/sdk/test_ad_screen.hpp), tapped as a
            // child would tap it.
            if (!m_world.find("TestAdCloseButton")) return script_error(c, "ad-close: no full-screen ad is shown");
            engine::Vec2 at;
            if (!screen_point(c, Target{"TestAdCloseButton", {}}, at, error)) return error;
            input.push_pointer({Kind::Down, at});
            if (!frame()) return world_error(c);
            input.push_pointer({Kind::Up, at});
            return frame() ? passed() : world_error(c);
        }
        case Op::SetVar: {
            std::string problem;
            // Written straight into the game state with no frame run, so an `expect var` on the
            // next line already sees it.
            if (!StaticVariables::set_by_name(c.name, c.text, &problem)) return script_error(c, problem);
            return passed();
        }
        case Op::SetPref:
            m_world.prefs().set_int(c.name, static_cast<int>(c.count));
            return passed();
        case Op::Screenshot: {
            std::filesystem::path file = c.name;
            // A relative name lands under the data folder whatever the working directory; an
            // absolute path is used as it is.
            if (file.is_relative()) file = m_world.settings().data_dir / file;
            std::error_code ec;
            // `ec` keeps a failure here from throwing. It is not reported by itself; if the folder
            // is really unusable, the screenshot call below is what reports it.
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
            if (!m_backend.screenshot(m_world, file, 1))
                return script_error(c, "could not write screenshot " + in_quotes(file.string()));
            return passed();
        }
        case Op::Dump:
            dump();
            return passed();
        // Anything that is not an action or output goes on to the checks, so an Op without a case
        // in either place ends in "command not handled by the driver".
        default:
            return execute_check(c);
    }
}

ScriptResult ScriptDriver::execute_check(const Command& c) {
    // Checks of one object: it must exist (active or not).
    const engine::GameObject* o = nullptr;
    // A new check that reads `o` must be listed here too: the second switch uses `o` without
    // testing it and relies on this one having returned when the object is missing.
    switch (c.op) {
        case Op::ExpectActive:
        case Op::ExpectShown:
        case Op::ExpectText:
        case Op::ExpectTag:
        case Op::ExpectSprite:
        case Op::ExpectPos:
        case Op::ExpectAngle:
        case Op::ExpectScale:
        case Op::ExpectFill:
        case Op::ExpectInteractable:
            o = object(c.name);
            if (!o) return script_error(c, "no object " + in_quotes(c.name));
            break;
        default:
            break;
    }
    const std::string of = " of " + in_quotes(c.name);
    // Null both for a check without an object and for an object without an image, so each case
    // that uses it tests it first.
    const auto* image = o ? o->get_component<engine::Image>() : nullptr;

    switch (c.op) {
        case Op::ExpectScene:
            if (m_world.scene_name() == c.name) return passed();
            return failed(c, "expected scene " + in_quotes(c.name) + ", got " + in_quotes(m_world.scene_name()));
        case Op::ExpectPref: {
            const engine::Prefs& prefs = m_world.prefs();
            // An unset key reads as 0, so `expect pref KEY 0` passes for a key never written; on a
            // mismatch the message adds "(not set)".
            const int actual = prefs.get_int(c.name, 0);
            if (actual == c.count) return passed();
            return failed(c, "expected pref " + in_quotes(c.name) + " " + std::to_string(c.count) + ", got " +
                                 std::to_string(actual) + (prefs.has_key(c.name) ? "" : " (not set)"));
        }
        case Op::ExpectVar: {
            const StaticVariableInfo* info = game_var_info(c.name);
            const std::optional<std::string> actual = StaticVariables::get_by_name(c.name);
            if (!info || !actual) return script_error(c, "unknown game-state field " + in_quotes(c.name));
            bool ok = false;
            if (info->kind == StaticVariableInfo::Kind::Bool) {
                // The current value comes as text, so the script's "1" is first turned into
                // "true". Anything but "true" or "1" counts as false.
                const bool expected = c.text == "true" || c.text == "1";
                ok = *actual == yes_no(expected);
            } else {
                double a = 0.0, e = 0.0;
                // Ints and floats are both compared as numbers, so "2" matches "2.0". Distinct
                // ints are at least 1 apart, so the tolerance cannot confuse them.
                ok = as_number(*actual, a) && as_number(c.text, e) && near(a, e);
            }
            if (ok) return passed();
            return failed(c, "expected var " + c.name + " " + c.text + ", got " + *actual);
        }
        case Op::ExpectActive: {
            const bool actual = o->active_in_hierarchy();
            if (actual == c.flag) return passed();
            // The object's own flag is mentioned only when it differs from the result, which
            // points to an inactive parent as the cause.
            return failed(
                c, "expected active" + of + " " + yes_no(c.flag) + ", got " + yes_no(actual) +
                       (actual == o->active_self() ? "" : " (its own flag is " + yes_no(o->active_self()) + ")"));
        }
        case Op::ExpectShown: {
            // Shown means an enabled image on an object that is active along with its parents.
            // Alpha and position play no part, so a fully transparent image still counts.
            const bool actual = image && image->enabled() && o->active_in_hierarchy();
            if (actual == c.flag) return passed();
            // Gives the first reason that applies. When the image is shown but should not be, none
            // does and nothing is added.
            const std::string why = !image                      ? " (no image)"
                                    : !image->enabled()         ? " (image disabled)"
                                    : !o->active_in_hierarchy() ? " (not active)"
                                                                : "";
            return failed(c, "expected shown" + of + " " + yes_no(c.flag) + ", got " + yes_no(actual) + why);
        }
        case Op::ExpectText: {
            const auto* text = o->get_component<engine::Text>();
            // The object exists but lacks the component: that is a failed check (1), whereas a
            // missing object is a script error (2). Sprite, fill and interactable do the same.
            if (!text) return failed(c, "expected text" + of + " " + in_quotes(c.text) + ", got no text component");
            if (text->text == c.text) return passed();
            return failed(c, "expected text" + of + " " + in_quotes(c.text) + ", got " + in_quotes(text->text));
        }
        case Op::ExpectTag:
            if (o->tag() == c.text) return passed();
            return failed(c, "expected tag" + of + " " + in_quotes(c.text) + ", got " + in_quotes(o->tag()));
        case Op::ExpectSprite:
            if (!image) return failed(c, "expected sprite" + of + " " + in_quotes(c.text) + ", got no image");
            if (image->sprite == c.text) return passed();
            return failed(c, "expected sprite" + of + " " + in_quotes(c.text) + ", got " + in_quotes(image->sprite));
        case Op::ExpectPos: {
            if (c.world_pos) {
                // Three numbers: where the object is in the world (world units of a 3D scene).
                const engine::Vec3 w = o->rect().world_position();
                if (near_or_any(c, 0, w.x, c.xy.x) && near_or_any(c, 1, w.y, c.xy.y) && near_or_any(c, 2, w.z, c.z))
                    return passed();
                return failed(c, "expected world pos" + of + " " + expected_numbers(c, {c.xy.x, c.xy.y, c.z}) +
                                     ", got " + triple(w));
            }
            const engine::Vec2 p = o->rect().anchored_position();
            if (near_or_any(c, 0, p.x, c.xy.x) && near_or_any(c, 1, p.y, c.xy.y)) return passed();
            return failed(c, "expected pos" + of + " " + expected_numbers(c, {c.xy.x, c.xy.y}) + ", got " + pair(p));
        }
        case Op::ExpectScale: {
            const engine::Vec3 s = o->rect().local_scale();
            if (near_or_any(c, 0, s.x, c.xy.x) && near_or_any(c, 1, s.y, c.xy.y)) return passed();
            return failed(
                c, "expected scale" + of + " " + expected_numbers(c, {c.xy.x, c.xy.y}) + ", got " + pair({s.x, s.y}));
        }
        case Op::ExpectAngle: {
            const double actual = engine::wrap_degrees(o->rect().local_rotation().z);
            // The comparison ignores whole turns, so -90 in a script matches an actual 270: the
            // difference of 360 becomes 0.
            if ((c.any & 1u) || near_angle(actual, c.number)) return passed();
            return failed(c, "expected angle" + of + " " + num(c.number) + ", got " + num(actual));
        }
        case Op::ExpectFill:
            // Even `expect fill NAME *` needs an image, so this message may have to print "*".
            // Past this point a "*" has always matched, and the plain number is enough.
            if (!image)
                return failed(c, "expected fill" + of + " " + expected_numbers(c, {c.number}) + ", got no image");
            if (near_or_any(c, 0, image->fill_amount(), c.number)) return passed();
            return failed(c, "expected fill" + of + " " + num(c.number) + ", got " + num(image->fill_amount()));
        case Op::ExpectInteractable: {
            const auto* button = o->get_component<engine::Button>();
            if (!button) return failed(c, "expected interactable" + of + " " + yes_no(c.flag) + ", got no button");
            if (button->interactable == c.flag) return passed();
            return failed(
                c, "expected interactable" + of + " " + yes_no(c.flag) + ", got " + yes_no(button->interactable));
        }
        case Op::ExpectGui:
            if (m_backend.gui().find(c.text)) return passed();
            return failed(c, "expected gui " + in_quotes(c.text) + drawn_gui());
        case Op::ExpectTimescale:
            if (near_or_any(c, 0, m_world.time_scale(), c.number)) return passed();
            return failed(c, "expected timescale " + num(c.number) + ", got " + num(m_world.time_scale()));
        case Op::ExpectEvent:
        case Op::ExpectSound:
        case Op::ExpectAds:
        case Op::ExpectUrl:
        case Op::ExpectGate: {
            // What went out on one channel since the last check of that kind.
            const char* kind = c.op == Op::ExpectEvent   ? "event"
                               : c.op == Op::ExpectSound ? "sound"
                               : c.op == Op::ExpectAds   ? "ads"
                               : c.op == Op::ExpectUrl   ? "url"
                                                         : "gate";
            // Events are recorded under the channel name "analytics"; the other kinds use their
            // own name for both the channel and the message.
            const char* channel = c.op == Op::ExpectEvent ? "analytics" : kind;
            if (c.op == Op::ExpectUrl && !dynamic_cast<engine::HeadlessBackend*>(&m_backend))
                return script_error(c, "'expect url' needs the headless backend, which keeps the addresses it opened");
            // Collecting the window empties the recorder's channel whether or not the check then
            // passes, so it is done once per check.
            const std::vector<std::string>& entries = check_window(channel);
            if (c.none) {
                if (entries.empty()) return passed();
                return failed(c, std::string("expected no ") + kind + ", got " + recent(entries));
            }
            // Must be spelled as the entries are: `expect event level 2` looks for "level=2", and
            // `expect sound 3` for "3".
            const std::string wanted = c.op == Op::ExpectEvent   ? c.name + "=" + c.text
                                       : c.op == Op::ExpectSound ? std::to_string(c.count)
                                       : c.op == Op::ExpectGate  ? c.name
                                                                 : c.text;
            // One match anywhere in the window is enough, in any order. An address only has to
            // contain the text; the other kinds must match in full.
            for (const std::string& e : entries)
                if (c.op == Op::ExpectUrl ? e.find(wanted) != std::string::npos : e == wanted) return passed();
            return failed(c, std::string("expected ") + kind + " " + wanted + ", got " + recent(entries));
        }
        case Op::ExpectLog:
            // The log is searched as a whole, not by window: the check consumes nothing, and a
            // line from long before still satisfies it.
            if (!m_log) return script_error(c, "'expect log' has no engine log to read");
            if (m_log->contains(c.text)) return passed();
            return failed(c, "expected a log line containing " + in_quotes(c.text) + ", got none");
        default:
            return script_error(c, "command not handled by the driver");
    }
}

// Returns what went out on a channel since it was last collected, however many frames ago that
// was. Checks in the same frame share the entries: if sounds 3 and 5 went out, `expect sound 3`
// and then `expect sound 5` both pass. The first check after another frame has run starts afresh.
// The reference is to the stored window, which the next call for that channel may change.
const std::vector<std::string>& ScriptDriver::check_window(const std::string& channel) {
    CheckWindow& window = m_windows[channel];
    const std::int64_t now = m_world.time().frame;
    if (window.frame != now) {
        window.entries.clear();
        window.frame = now;
    }
    if (channel == "url") {
        // Opened addresses are the backend's, not the recorder's: the game asks the backend directly.
        if (const auto* headless = dynamic_cast<const engine::HeadlessBackend*>(&m_backend)) {
            const auto& urls = headless->opened_urls();
            // The backend's list is read, not emptied, so a count marks what was already taken. If
            // the list has become shorter, say 2 after 5 were taken, min starts at 2 and nothing
            // is read past the end.
            for (std::size_t i = std::min(m_urls_taken, urls.size()); i < urls.size(); ++i)
                window.entries.push_back(urls[i]);
            m_urls_taken = urls.size();
        }
        return window.entries;
    }
    // Appends rather than replaces, so entries already collected in this frame stay available to
    // its later checks.
    if (const auto* recorded = m_world.recorder().channel(channel))
        window.entries.insert(window.entries.end(), recorded->begin(), recorded->end());
    // Without this, the next call would append the same entries again, and `none` would fail on
    // something already checked.
    m_world.recorder().clear(channel);
    return window.entries;
}

// Starts with "; " because it is added to the end of a message, to show which texts the script
// could have named.
std::string ScriptDriver::drawn_gui() const {
    std::string out;
    for (const engine::GuiElement& e : m_backend.gui()) out += (out.empty() ? "" : ", ") + in_quotes(e.text);
    return out.empty() ? "; it drew nothing" : "; it drew " + out;
}

void ScriptDriver::dump() const {
    Json j;
    const engine::Time& time = m_world.time();
    j["scene"] = m_world.scene_name();
    j["build_index"] = m_world.scene_index();
    j["frame"] = time.frame;
    j["time_scale"] = time.time_scale;
    j["game_time"] = time.game_time;
    j["real_time"] = time.real_time;
    Json objects = Json::array();
    for (const engine::GameObject* root : m_world.roots())
        if (!root->destroy_pending()) objects.push_back(object_json(*root));
    j["objects"] = std::move(objects);
    Json vars = Json::object();
    for (const StaticVariableInfo& info : StaticVariables::all()) {
        const std::string key(info.name);
        // The kind decides how the untyped address is read, so it must match the field's real
        // type. A new kind needs a case here, or its fields would be missing from the dump.
        switch (info.kind) {
            case StaticVariableInfo::Kind::Bool:
                vars[key] = *static_cast<const bool*>(info.address);
                break;
            case StaticVariableInfo::Kind::Int:
                vars[key] = *static_cast<const int*>(info.address);
                break;
            case StaticVariableInfo::Kind::Float:
                vars[key] = *static_cast<const float*>(info.address);
                break;
        }
    }
    j["vars"] = std::move(vars);
    Json prefs = Json::object();
    for (const auto& [key, value] : m_world.prefs().values()) prefs[key] = value;
    j["prefs"] = std::move(prefs);
    Json gui = Json::array();
    for (const engine::GuiElement& e : m_backend.gui())
        gui.push_back({{"kind", e.kind == engine::GuiElement::Kind::Button ? "button" : "label"},
                       {"text", e.text},
                       {"centre", {e.centre.x, e.centre.y}},
                       {"size", {e.size.x, e.size.y}}});
    if (!gui.empty()) j["gui"] = std::move(gui);  // a frame without a GUI dumps as before
    // Scene texts may hold any bytes; the dump must not fail on them.
    *m_out << j.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    // Pushes the dump out before the next command runs, so it is not left in the buffer if a later
    // command brings the process down.
    m_out->flush();
}

}  // namespace app
